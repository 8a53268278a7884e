/*
 * Supplies the question flow of AnswerQuiz with written questions: TakeQuestions loads the
 * category's list and returns its length, and QuestionList copies out the entry at questionNo.
 */
#include "quiz/ans_que_area.h"

#include "data/database.h"
#include "platform/engine/scene.h"
#include "startup/director.h"

engine::Action<> AnsQueArea::SetLevelDetail;

void AnsQueArea::Awake()
{
    engine::Scene::Current().AddTeardown([] { SetLevelDetail.Clear(); });
}

int AnsQueArea::TakeQuestions(int category)
{
    const CategoryEntity* entry = Database::CategoryOf(category);
    const bool mine = entry != nullptr && entry->style == QuizStyle::Text;
    // An unknown category or another style gives an empty list, and the returned 0 makes
    // ChangeQuestion hide the buttons.
    que = mine ? Director::Instance->question.Texts(entry->bank) : std::vector<QueAnsEntity>{};
    return static_cast<int>(que.size());
}

void AnsQueArea::QuestionList()
{
    const QueAnsEntity& entry = que.at(static_cast<std::size_t>(questionNo));
    // Stored in bank order; the base mixes them through randNum, so the right answer is known by
    // its text and not its place.
    questionList = {entry.Answer1, entry.Answer2, entry.Answer3, entry.Answer4};
    correctAnswer = entry.CorrectAns;
    questionName = entry.Question;
}
