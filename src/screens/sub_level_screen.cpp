/*
 * Shows the levels of the chosen category and starts the one that is pressed. OnShown reads the
 * category and has AddRow clone, fill and bind a row per level, after which SetRowState shows the
 * matching control. A press stores the level in selectSubLevel and switches to the play area at
 * once. The selections are static, so other screens read them without a pointer to this one.
 */
#include "screens/sub_level_screen.h"

#include <string>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "screens/sub_level_panel.h"
#include "screens/wallet_texts.h"

int SubLevelScreen::selectMainLevel = 0;
int SubLevelScreen::selectSubLevel = 0;

namespace {

// Clears the button first, so that one press runs exactly one handler.
void Bind(engine::Node& button, std::function<void()> handler)
{
    auto& control = button.Require<ui::Button>();
    control.RemoveAllListeners();
    control.AddListener(std::move(handler));
}

}  // namespace

// Static values would outlast the scene, hence the reset at teardown.
void SubLevelScreen::Awake()
{
    // The choice lives with the scene: a new scene starts at the first category and level.
    engine::Scene::Current().AddTeardown([] {
        selectMainLevel = 0;
        selectSubLevel = 0;
    });
}

void SubLevelScreen::OnShown()
{
    WalletTexts::Set(coinText, lifeText, dollerText);
    WalletTexts::DecideMoneyRow(doller);
    const int category = selectMainLevel;
    if (DatabaseEntity::Count_NoOfLevel(category) <= 0) return;
    // The count is read again for every row, as the store may change under the list.
    for (int level = 0; level < DatabaseEntity::Count_NoOfLevel(category); ++level) AddRow(level);
}

// CreateSubLevel comes first because it sets the row's order and texts, and SetRowState then
// adjusts which controls show.
void SubLevelScreen::AddRow(int level)
{
    const int category = selectMainLevel;
    const int questions = DatabaseEntity::Get_NoOfLevelValue(category, level);
    const int complete = DatabaseEntity::Get_CompleteLevelValue(category, level);
    engine::Node& node = engine::Scene::Current().Instantiate(*rowTemplate, *list);
    // Node names count from 1, while the handlers below get the 0-based level.
    node.SetName(std::to_string(level + 1));
    auto& row = node.Require<SubLevelPanel>();
    row.CreateSubLevel(questions, complete);
    Bind(*row.play, [this, level] { OnClick_PlayArea(level); });
    Bind(*row.replay, [this, level] { OnClick_RePlayArea(level); });
    // Retry shares the play handler, so the stored count of right answers is not reset here as it
    // is for replay.
    Bind(*row.retry, [this, level] { OnClick_PlayArea(level); });
    SetRowState(row, level);
}

// With a completed value of 2, levels 0 to 2 are open and level 3 is locked. For an open level of
// 10 questions, 0 right answers show play, 10 show replay and 4 show retry. The open cases show
// their own control and leave the others as they are.
void SubLevelScreen::SetRowState(SubLevelPanel& row, int level)
{
    const int category = selectMainLevel;
    const int complete = DatabaseEntity::Get_CompleteLevelValue(category, level);
    if (level > DatabaseEntity::Get_CompletedSubLevelValue(category)) {
        row.Lock->Show();
        row.play->Hide();
        row.replay->Hide();
        row.retry->Hide();
    } else if (complete == 0) {
        row.play->Show();
        row.PlayImg->Show();
    } else if (complete == DatabaseEntity::Get_NoOfLevelValue(category, level)) {
        row.replay->Show();
    } else {
        row.retry->Show();
    }
}

void SubLevelScreen::LateUpdate() { WalletTexts::Set(coinText, lifeText, dollerText); }

// Rows go from the last to the first, and the loop ends only because Destroy lowers the child
// count at once.
void SubLevelScreen::OnHidden()
{
    CloudSave::PostAllData();
    while (list && list->ChildCount() > 0) list->Child(list->ChildCount() - 1).Destroy();
}

void SubLevelScreen::OnClick_PlayArea(int select)
{
    SoundManager::Play_ButtonClick();
    // Stored before the switch, so the selection is already in place when the play area is shown.
    selectSubLevel = select;
    UIManager::Instance->OpenNow(node(), *UIManager::Instance->PlayArea);
}

void SubLevelScreen::OnClick_RePlayArea(int select)
{
    // Clears the level's right answers before it starts again, so it no longer counts as complete.
    DatabaseEntity::Set_CompleteLevelValue(selectMainLevel, select, 0);
    OnClick_PlayArea(select);
}

void SubLevelScreen::OnClick_Back()
{
    // Passes its own wait, so animDuration has no effect here.
    UIManager::Instance->Open(*this, *UIManager::Instance->LevelScreen, BackSeconds);
    SoundManager::Play_ButtonClick();
}
