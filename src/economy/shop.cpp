/*
 * Closing only starts a delayed hide; the cloud save is asked for later, from OnHidden.
 */
#include "economy/shop.h"

#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"

void Shop::OnHidden() { CloudSave::PostAllData(); }

void Shop::OnClick_Close()
{
    UIManager::Instance->Close(*this);
    SoundManager::Play_ButtonClick();
}
