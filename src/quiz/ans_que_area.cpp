#include "quiz/ans_que_area.h"

#include "data/question_name.h"
#include "platform/engine/scene.h"
#include "startup/director.h"

engine::Action<> AnsQueArea::SetLevelDetail;

void AnsQueArea::Awake()
{
    engine::Scene::Current().AddTeardown([] { SetLevelDetail.Clear(); });
}

int AnsQueArea::TakeQuestions(int category)
{
    const Question& bank = Director::Instance->question;
    switch (static_cast<QuestionName>(category)) {
    case QuestionName::GeneralKnowledge: que = bank.GeneralKnowledgeQuestion; break;
    case QuestionName::Science: que = bank.ScienceQuestion; break;
    case QuestionName::Soccer: que = bank.SoccerQuestion; break;
    case QuestionName::Sports: que = bank.SportsQuestion; break;
    default: que.clear(); break;
    }
    return static_cast<int>(que.size());
}

void AnsQueArea::QuestionList()
{
    const QueAnsEntity& entry = que.at(static_cast<std::size_t>(questionNo));
    questionList = {entry.Answer1, entry.Answer2, entry.Answer3, entry.Answer4};
    correctAnswer = entry.CorrectAns;
    questionName = entry.Question;
}
