/*
 * Supplies the picture style's part of the answer quiz. TakeQuestions fetches the category's
 * questions and picture folder, QuestionList copies the current question into the shared answer
 * fields and keeps its picture name, and ShowQuestion loads that picture, so it has to run after
 * QuestionList.
 */
#include "quiz/question_area.h"

#include "data/database.h"
#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"
#include "startup/director.h"

engine::Action<> QuestionArea::SetLevelDetail;

void QuestionArea::Awake()
{
    // The channel is static and would otherwise keep its subscribers past the scene.
    engine::Scene::Current().AddTeardown([] { SetLevelDetail.Clear(); });
}

int QuestionArea::TakeQuestions(int category)
{
    const CategoryEntity* entry = Database::CategoryOf(category);
    // A category of another style gives an empty list and length 0.
    const bool mine = entry != nullptr && entry->style == QuizStyle::Picture;
    que = mine ? Director::Instance->question.Pictures(entry->bank) : std::vector<QuestionEntity>{};
    imagePath =
        services::ServiceLocator::Get().files->PersistentDataPath() + "/QuizGame/" + (mine ? entry->folder + "/" : "");
    return static_cast<int>(que.size());
}

void QuestionArea::BeforeQuestion() { loadingObject->Show(); }

void QuestionArea::QuestionList()
{
    // at() throws for a questionNo outside the list, such as its initial -1.
    const QuestionEntity& question = que.at(static_cast<std::size_t>(questionNo));
    questionList = {question.Answer1, question.Answer2, question.Answer3, question.Answer4};
    correctAnswer = question.CorrectAns;
    imgName = question.IMGName;
}

void QuestionArea::ShowQuestion() { picture_.Load(*this, *img, *loadingObject, imagePath + imgName); }
