#include "quiz/question_area.h"

#include "data/question_name.h"
#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"
#include "startup/director.h"

engine::Action<> QuestionArea::SetLevelDetail;

void QuestionArea::Awake()
{
    engine::Scene::Current().AddTeardown([] { SetLevelDetail.Clear(); });
}

std::string QuestionArea::FolderOf(int category)
{
    switch (static_cast<QuestionName>(category)) {
    case QuestionName::Logo: return "Logo/";
    case QuestionName::Food: return "Food/";
    case QuestionName::IndianHistory: return "IndianHistory/";
    case QuestionName::Museum: return "MUSEUM/";
    case QuestionName::NationalFlag: return "Flag/";
    case QuestionName::Plant: return "Plant/";
    case QuestionName::WorldDiscovery: return "WorldDiscovery/";
    default: return "";
    }
}

int QuestionArea::TakeQuestions(int category)
{
    const Question& bank = Director::Instance->question;
    switch (static_cast<QuestionName>(category)) {
    case QuestionName::Logo: que = bank.LogoQuestion; break;
    case QuestionName::Food: que = bank.FoodQuestion; break;
    case QuestionName::IndianHistory: que = bank.IndianHistoryQuestion; break;
    case QuestionName::Museum: que = bank.MuseumQuestion; break;
    case QuestionName::NationalFlag: que = bank.FlagQuestion; break;
    case QuestionName::Plant: que = bank.PlantQuestion; break;
    case QuestionName::WorldDiscovery: que = bank.WorldDiscoveryQuestion; break;
    default: que.clear(); break;
    }
    imagePath = services::ServiceLocator::Get().files->PersistentDataPath() + "/QuizGame/" + FolderOf(category);
    return static_cast<int>(que.size());
}

void QuestionArea::BeforeQuestion() { loadingObject->Show(); }

void QuestionArea::QuestionList()
{
    const QuestionEntity& question = que.at(static_cast<std::size_t>(questionNo));
    questionList = {question.Answer1, question.Answer2, question.Answer3, question.Answer4};
    correctAnswer = question.CorrectAns;
    imgName = question.IMGName;
}

void QuestionArea::ShowQuestion() { picture_.Load(*this, *img, *loadingObject, imagePath + imgName); }
