/*
 * Runs the category screen: it keeps the wallet labels current and turns each button press into a
 * screen change. The handlers pass this behaviour to UIManager, which does the switch later in a
 * coroutine. Open hides this screen, while Overlay leaves it shown beneath the new one.
 */
#include "screens/level_screen.h"

#include "data/database.h"
#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "screens/sub_level_screen.h"
#include "screens/wallet_texts.h"

void LevelScreen::OnShown()
{
    WalletTexts::Set(coinText, lifeText, dollerText);
    WalletTexts::DecideMoneyRow(doller);
}

// Only the texts are refreshed here; whether the money row is visible is decided in OnShown.
void LevelScreen::LateUpdate() { WalletTexts::Set(coinText, lifeText, dollerText); }

// PostAllData logs its failures as errors, so a save that cannot be made does not interrupt
// hiding.
void LevelScreen::OnHidden() { CloudSave::PostAllData(); }

void LevelScreen::OnClick_CategoryItem(int num)
{
    UIManager& screens = *UIManager::Instance;
    screens.Interstitial();
    // Must be set before the list appears, because SubLevelScreen::OnShown reads it to choose its
    // rows.
    SubLevelScreen::selectMainLevel = num;
    screens.Open(*this, *screens.SubLevelScreen);
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Shop()
{
    UIManager::Instance->Overlay(*this, *UIManager::Instance->StoreScreen);
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Scratch()
{
    UIManager& screens = *UIManager::Instance;
    screens.Interstitial();
    screens.Open(*this, *screens.ScratchScreen);
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Chest()
{
    UIManager& screens = *UIManager::Instance;
    screens.Interstitial();
    screens.Overlay(*this, *screens.ChestScreen);
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Achieve()
{
    UIManager& screens = *UIManager::Instance;
    screens.Interstitial();
    screens.Overlay(*this, *screens.AchiveScreen);
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Setting()
{
    UIManager::Instance->Overlay(*this, *UIManager::Instance->SettingScreen);
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Back()
{
    UIManager::Instance->Open(*this, *UIManager::Instance->MainScreen);
    SoundManager::Play_ButtonClick();
}

int LevelScreen::CategoryCount() { return Database::CategoryCount(); }

// Takes a number one above the 0-based index used by OnClick_CategoryItem; an unknown number gives
// an empty name.
std::string LevelScreen::DisplayName(int number)
{
    const CategoryEntity* category = Database::CategoryOf(number);
    return category == nullptr ? "" : category->label;
}
