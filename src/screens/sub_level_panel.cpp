/*
 * Fills one row of the level list and then follows its lock clock. Awake finds the parts,
 * CreateSubLevel writes the texts, and Update polls the store for the category in
 * SubLevelScreen::selectMainLevel. SubLevelScreen picks the starting control and binds the
 * buttons.
 */
#include "screens/sub_level_panel.h"

#include <string>

#include "data/database.h"
#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "platform/ui/button.h"
#include "screens/level_screen.h"
#include "screens/pulse_animation.h"
#include "screens/sub_level_screen.h"

void SubLevelPanel::Awake()
{
    engine::Node& row = node();
    logo = &row.At("logo").Require<ui::Image>();
    title = &row.At("title").Require<ui::Text>();
    completeText = &row.At("completeText").Require<ui::Text>();
    accuracyText = &row.At("accuracyText").Require<ui::Text>();
    Lock = &row.At("Lock");
    play = &row.At("play");
    replay = &row.At("replay");
    retry = &row.At("retry");
    PlayImg = &row.At("play/PlayImg");
    PlayTimer = &row.At("play/PlayTimer").Require<ui::Text>();
}

// Needs the pointers from Awake and a row already placed in the list, since its level index is its
// position among its siblings.
void SubLevelPanel::CreateSubLevel(int level, int complete)
{
    const int category = SubLevelScreen::selectMainLevel;
    order = node().SiblingIndex();
    // The table counts categories from 1, the selection from 0.
    const CategoryEntity* entry = Database::CategoryOf(category + 1);
    logo->sprite = entry == nullptr ? "" : entry->tile;
    title->text = "Level " + std::to_string(order + 1);
    completeText->text =
        LevelScreen::DisplayName(category + 1) + " : " + std::to_string(complete) + "/" + std::to_string(level);
    accuracyText->text = "Accuracy : " + std::to_string(Accuracy(level, complete)) + "%";
    // A second or more on the clock means the level has to wait, so play is disabled here without
    // waiting for the first Update.
    if (DatabaseEntity::Get_TimerValue(category, order) >= 1) {
        Lock->Hide();
        ShowWaiting();
        PlayImg->Hide();
        retry->Hide();
    }
}

void SubLevelPanel::Update()
{
    const int category = SubLevelScreen::selectMainLevel;
    const int left = DatabaseEntity::Get_TimerValue(category, order);
    // Replay appears only once the clock has run out and every question was answered right.
    if (left == 0 && DatabaseEntity::Get_CompleteLevelValue(category, order) ==
                         DatabaseEntity::Get_NoOfLevelValue(category, order)) {
        play->Hide();
        replay->Show();
        return;
    }
    if (left >= 1) {
        ShowWaiting();
        seconds = left;
        PlayTimer->text = ClockText(left);
    }
}

// Each row asks for a save; CloudSave merges requests that arrive while one is under way.
void SubLevelPanel::OnHidden() { CloudSave::PostAllData(); }

void SubLevelPanel::ShowWaiting()
{
    replay->Hide();
    play->Show();
    play->Require<ui::Button>().interactable = false;
    // The pulse is optional; switched off, it puts the button back to its own size.
    if (auto* pulse = play->Get<PulseAnimation>()) pulse->enabled = false;
}

std::string SubLevelPanel::ClockText(int seconds)
{
    // 125 seconds read "2 : 5".
    return std::to_string(seconds / 60) + " : " + std::to_string(seconds % 60);
}

int SubLevelPanel::Accuracy(int level, int complete)
{
    if (level <= 0) return 0;
    // Widened before multiplying so that large counts cannot overflow an int; 2 of 3 gives 66.
    return static_cast<int>(static_cast<long long>(complete) * 100 / level);
}
