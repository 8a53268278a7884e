#include "screens/level_screen.h"

#include "data/database.h"
#include "quiz/sound_manager.h"
#include "screens/sub_level_screen.h"
#include "screens/ui_manager.h"
#include "screens/wallet_texts.h"
#include "startup/cloud_save.h"

namespace {

engine::Routine SwitchAfterWait(engine::Node* hide, engine::Node* show)
{
    co_await engine::WaitForSeconds{UIManager::animDuration};
    if (hide) hide->Hide();
    if (show) show->Show();
}

} // namespace

void LevelScreen::OnShown()
{
    WalletTexts::Set(coinText, lifeText, dollerText);
    WalletTexts::DecideMoneyRow(doller);
}

void LevelScreen::LateUpdate() { WalletTexts::Set(coinText, lifeText, dollerText); }

void LevelScreen::OnHidden() { CloudSave::PostAllData(); }

void LevelScreen::OnClick_CategoryItem(int num)
{
    UIManager::Instance->Interstitial();
    SubLevelScreen::selectMainLevel = num;
    StartCoroutine(CategoryItem());
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Shop()
{
    StartCoroutine(Shop());
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Scratch()
{
    UIManager::Instance->Interstitial();
    StartCoroutine(Scratch());
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Chest()
{
    UIManager::Instance->Interstitial();
    StartCoroutine(Chest());
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Achieve()
{
    UIManager::Instance->Interstitial();
    StartCoroutine(Achieve());
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Setting()
{
    StartCoroutine(Setting());
    SoundManager::Play_ButtonClick();
}

void LevelScreen::OnClick_Back()
{
    StartCoroutine(Back());
    SoundManager::Play_ButtonClick();
}

engine::Routine LevelScreen::CategoryItem()
{
    return SwitchAfterWait(&node(), UIManager::Instance->SubLevelScreen);
}

engine::Routine LevelScreen::Shop() { return SwitchAfterWait(nullptr, UIManager::Instance->StoreScreen); }

engine::Routine LevelScreen::Scratch()
{
    return SwitchAfterWait(&node(), UIManager::Instance->ScratchScreen);
}

engine::Routine LevelScreen::Chest() { return SwitchAfterWait(nullptr, UIManager::Instance->ChestScreen); }

engine::Routine LevelScreen::Achieve() { return SwitchAfterWait(nullptr, UIManager::Instance->AchiveScreen); }

engine::Routine LevelScreen::Setting() { return SwitchAfterWait(nullptr, UIManager::Instance->SettingScreen); }

engine::Routine LevelScreen::Back()
{
    return SwitchAfterWait(&node(), UIManager::Instance->MainScreen);
}

int LevelScreen::CategoryCount() { return Database::CategoryCount(); }

std::string LevelScreen::DisplayName(int number)
{
    const CategoryEntity* category = Database::CategoryOf(number);
    return category == nullptr ? "" : category->label;
}
