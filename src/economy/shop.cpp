#include "economy/shop.h"

#include "platform/engine/node.h"
#include "quiz/sound_manager.h"
#include "screens/ui_manager.h"
#include "startup/cloud_save.h"

void Shop::OnHidden() { CloudSave::PostAllData(); }

void Shop::OnClick_Close()
{
    StartCoroutine(Close());
    SoundManager::Play_ButtonClick();
}

engine::Routine Shop::Close()
{
    co_await engine::WaitForSeconds{UIManager::animDuration};
    node().Hide();
}
