/*
 * Finishes the chosen level when the overlay is shown and pays its coins when they are claimed.
 * OnShown works the reward out into coin, OnClick_Claim adds that amount to the balance, and
 * OnClick_Level goes back to the level list and starts the level's timer.
 */
#include "quiz/level_complete.h"

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/timer.h"
#include "game/ui_manager.h"
#include "quiz/play_area.h"
#include "rewards/coin_animation.h"
#include "screens/sub_level_screen.h"

void LevelComplete::OnShown()
{
    const int category = SubLevelScreen::selectMainLevel;
    const int level = SubLevelScreen::selectSubLevel;
    clamBtn->node().Show();
    coin = CoinsPerQuestion * DatabaseEntity::Get_NoOfLevelValue(category, level);
    coinText->text = std::to_string(coin);
    // Finishing the highest open level opens the next; an earlier one changes nothing.
    const int finished = DatabaseEntity::Get_CompletedSubLevelValue(category);
    // With finished at 3, completing level 3 stores 4, while replaying level 1 leaves 3.
    if (level >= finished) DatabaseEntity::Set_CompletedSubLevelValue(category, finished + 1);
}

void LevelComplete::OnHidden() { CloudSave::PostAllData(); }

void LevelComplete::OnClick_Claim()
{
    SoundManager::Play_ButtonClick();
    coinText->text = "0";
    coinAnimation->Require<CoinAnimation>().StartCoinAnimation(coin);
    DatabaseEntity::set_coin(DatabaseEntity::coin() + coin);
    // Comes after set_coin, as the header reads the balance from DatabaseEntity.
    PlayArea::TextUpdate();
    // coin keeps its value, so hiding the button is what ends the claim.
    clamBtn->node().Hide();
}

void LevelComplete::OnClick_Level()
{
    SoundManager::Play_ButtonClick();
    node().Hide();
    UIManager::Instance->OpenNow(*UIManager::Instance->PlayArea, *UIManager::Instance->SubLevelScreen);
    const int category = SubLevelScreen::selectMainLevel;
    const int level = SubLevelScreen::selectSubLevel;
    DatabaseEntity::Set_TimerValue(category, level);
    Timer::StartTimer(category, level);
}
