#include "economy/shop.h"

#include "quiz/sound_manager.h"
#include "screens/ui_manager.h"
#include "startup/cloud_save.h"

void Shop::OnHidden() { CloudSave::PostAllData(); }

void Shop::OnClick_Close()
{
    UIManager::Instance->Close(*this);
    SoundManager::Play_ButtonClick();
}
