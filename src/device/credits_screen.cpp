/*
 * Answers the credits screen's buttons: back closes it through UIManager, previous and next turn
 * the list by one, each with the click sound.
 */
#include "device/credits_screen.h"

#include "game/sound_manager.h"
#include "game/ui_manager.h"

void CreditsScreen::OnClick_Back()
{
    UIManager::Instance->Close(*this);
    SoundManager::Play_ButtonClick();
}

void CreditsScreen::OnClick_Previous()
{
    list->Turn(-1);
    SoundManager::Play_ButtonClick();
}

void CreditsScreen::OnClick_Next()
{
    list->Turn(1);
    SoundManager::Play_ButtonClick();
}
