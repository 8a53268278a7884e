/*
 * Runs the play screen around the quiz styles. OnShown turns the chosen category into a style,
 * connects to that style's answer channel and shows its screen; OnHidden hides the style screens
 * and ends the connection. The header texts are copies of values in DatabaseEntity, so code that
 * changes a balance has to call TextUpdate afterwards. Static helpers that touch the screen go
 * through Instance, which Awake sets and the scene's teardown clears.
 */
#include "quiz/play_area.h"

#include "game/show_toast.h"

#include "data/database.h"
#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/ui_manager.h"
#include "platform/engine/scene.h"
#include "quiz/abcd_area.h"
#include "quiz/ans_que_area.h"
#include "quiz/question_area.h"
#include "screens/sub_level_screen.h"

PlayArea* PlayArea::Instance = nullptr;
int PlayArea::whichQuestion = 0;
int PlayArea::questionCounter = 0;

void PlayArea::Awake()
{
    // The first component to wake keeps the role; a later one leaves before it registers a
    // teardown.
    if (Instance) return;
    Instance = this;
    // Statics outlive the scene, so without this reset Instance would point at a destroyed
    // component.
    engine::Scene::Current().AddTeardown([] {
        Instance = nullptr;
        whichQuestion = 0;
        questionCounter = 0;
    });
}

void PlayArea::OnShown()
{
    questionCounter = 0;
    // selectMainLevel counts from 0 and the category table from 1, so index 2 is category 3.
    whichQuestion = SubLevelScreen::selectMainLevel + 1;
    TextUpdate();
    QuizStyle style = StyleOf(whichQuestion);
    if (style == QuizStyle::None) return;
    // Connected before the screen is shown, so an answer raised from its first moment on is heard.
    SubscribeLevelDetail(style);
    ScreenOf(style)->Show();
}

void PlayArea::OnHidden()
{
    CloudSave::PostAllData();
    for (QuizStyle style : {QuizStyle::Picture, QuizStyle::Spelling, QuizStyle::Text}) {
        // Each style's screen is hidden, so nothing depends on which one was open; one the layout
        // left null is skipped.
        if (engine::Node* screen = ScreenOf(style)) screen->Hide();
    }
    UnsubscribeLevelDetail();
}

void PlayArea::TextUpdate()
{
    // Without a live play screen there are no texts to write, and the call does nothing.
    if (!Instance) return;
    Instance->lifeText->text = std::to_string(DatabaseEntity::life());
    Instance->coinText->text = std::to_string(DatabaseEntity::coin());
    Instance->bombText->text = std::to_string(DatabaseEntity::bomb());
    Instance->hintText->text = std::to_string(DatabaseEntity::hint());
    Instance->levelDetailText->text = Progress();
}

void PlayArea::setLevelDetail()
{
    const int category = SubLevelScreen::selectMainLevel;
    const int level = SubLevelScreen::selectSubLevel;
    // The last right answer leaves the text as it was; the next header refresh writes n/n.
    if (DatabaseEntity::Get_CompleteLevelValue(category, level) >= DatabaseEntity::Get_NoOfLevelValue(category, level))
        return;
    levelDetailText->text = Progress();
}

std::string PlayArea::Progress()
{
    const int category = SubLevelScreen::selectMainLevel;
    const int level = SubLevelScreen::selectSubLevel;
    return std::to_string(DatabaseEntity::Get_CompleteLevelValue(category, level)) + "/" +
           std::to_string(DatabaseEntity::Get_NoOfLevelValue(category, level));
}

void PlayArea::QuestionCounter()
{
    // Calls 1 to 3 only count; the fourth starts over and asks for the interstitial. OnShown
    // zeroes the counter too, so a count does not carry over between showings.
    if (++questionCounter < 4) return;
    questionCounter = 0;
    UIManager::Instance->Interstitial();
}

void PlayArea::Sufficient(const std::string& name)
{
    if (!Instance) return;
    engine::Node& popUp = *Instance->sufficientPopUp;
    popUp.Child(0).Require<ui::Text>().text = "You have not sufficient " + name + ".";
    popUp.Show();
    Instance->StartCoroutine(Instance->WaitForTime());
}

bool PlayArea::CanUseLifeline(const std::string& name, int count)
{
    // Life is checked first, so a player with neither lives nor bombs gets the toast and not the
    // pop-up.
    if (DatabaseEntity::life() <= 0) {
        ShowToast::Toast.Raise("You don't have a Life");
        return false;
    }
    if (count <= 0) {
        Sufficient(name);
        return false;
    }
    return true;
}

bool PlayArea::RecordRightAnswer()
{
    const int category = SubLevelScreen::selectMainLevel;
    const int level = SubLevelScreen::selectSubLevel;
    DatabaseEntity::Set_CompletedSubQuestionValue(category,
                                                  DatabaseEntity::Get_CompletedSubQuestionValue(category) + 1);
    int complete = DatabaseEntity::Get_CompleteLevelValue(category, level);
    const int questions = DatabaseEntity::Get_NoOfLevelValue(category, level);
    // The category's count rises with each right answer, but the level's stops at its question
    // total, so a replay cannot turn 10/10 into 11/10.
    if (complete < questions) DatabaseEntity::Set_CompleteLevelValue(category, level, ++complete);
    // With 10 questions, the answer that takes 9 to 10 returns true, and so does a further one
    // while the count stays at 10.
    return complete == questions;
}

engine::Routine PlayArea::WaitForTime()
{
    co_await engine::WaitForSeconds{1.0f};
    sufficientPopUp->Hide();
}

void PlayArea::OnClick_Back() { UIManager::Instance->OpenNow(node(), *UIManager::Instance->LevelScreen); }

PlayArea::QuizStyle PlayArea::StyleOf(int category)
{
    // A number outside the table has no entry and becomes None, on which OnShown stops before it
    // connects or shows a screen.
    const CategoryEntity* entry = Database::CategoryOf(category);
    return entry == nullptr ? QuizStyle::None : entry->style;
}

void PlayArea::SubscribeLevelDetail(QuizStyle style)
{
    auto handler = [this] { setLevelDetail(); };
    switch (style) {
    case QuizStyle::Picture: levelDetail_ = QuestionArea::SetLevelDetail.Connect(handler); break;
    case QuizStyle::Spelling: levelDetail_ = AbcdArea::SetLevelDetail.Connect(handler); break;
    case QuizStyle::Text: levelDetail_ = AnsQueArea::SetLevelDetail.Connect(handler); break;
    case QuizStyle::None: break;
    }
}

void PlayArea::UnsubscribeLevelDetail() { levelDetail_.End(); }

engine::Node* PlayArea::ScreenOf(QuizStyle style) const
{
    switch (style) {
    case QuizStyle::Picture: return questionAreaScreen;
    case QuizStyle::Spelling: return alphabateAreaScreen;
    case QuizStyle::Text: return ansQueAreaScreen;
    case QuizStyle::None: break;
    }
    return nullptr;
}
