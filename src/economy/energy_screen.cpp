/*
 * Sells lives for coins or for a watched advertisement. The coin purchase is settled at the press,
 * while the advertisement's reward comes back through the shared flag Chest::isWatchAds, which
 * Update polls. Update also rewrites the headings and the countdown, so they follow the stored
 * values without being told of a change.
 */
#include "economy/energy_screen.h"

#include <string>

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/timer.h"
#include "game/ui_manager.h"
#include "platform/ui/text.h"
#include "quiz/play_area.h"
#include "rewards/chest.h"

void EnergyScreen::OnClick_Coin()
{
    // Exactly 20 coins are enough and leave 0; with fewer, the press is ignored without a sound.
    if (DatabaseEntity::coin() < CoinPrice) return;
    DatabaseEntity::set_coin(DatabaseEntity::coin() - CoinPrice);
    DatabaseEntity::set_life(DatabaseEntity::life() + CoinLives);
    SoundManager::Play_ButtonClick();
    PlayArea::TextUpdate();
}

void EnergyScreen::OnClick_Ads()
{
    // While the cool-down runs, the offer does not answer.
    if (DatabaseEntity::Get_EnergyAdsTimerValue() > 0) return;
    SoundManager::Play_ButtonClick();
    UIManager::Instance->Rewarded();
}

void EnergyScreen::Update()
{
    // Taken before ShowLives, so the heading counts the new lives in the same frame.
    if (Chest::isWatchAds) TakeAdReward();
    ShowLives();
    const int left = DatabaseEntity::Get_EnergyAdsTimerValue();
    if (left <= 0) {
        timer->Hide();
        return;
    }
    timer->Show();
    seconds = left;
    // The seconds are not padded: 125 left reads "2 : 5".
    timer->Child(0).Require<ui::Text>().text = std::to_string(seconds / 60) + " : " + std::to_string(seconds % 60);
}

void EnergyScreen::TakeAdReward()
{
    // Cleared first, so one advertisement pays its two lives once and not again at the next
    // Update.
    Chest::isWatchAds = false;
    DatabaseEntity::set_life(DatabaseEntity::life() + AdLives);
    PlayArea::TextUpdate();
    DatabaseEntity::Set_EnergyAdsTimerValue();
    Timer::StartAdsTimer();
}

// Once lives are bought the screen says so, instead of still reading "Out of lives".
void EnergyScreen::ShowLives()
{
    const int lives = DatabaseEntity::life();
    if (titleText)
        titleText->text =
            lives > 0 ? "You have " + std::to_string(lives) + (lives == 1 ? " life" : " lives") : "Out of lives";
    if (infoText) infoText->text = lives > 0 ? "Close this to play on" : "Get lives to play on";
}

void EnergyScreen::OnHidden() { CloudSave::PostAllData(); }
