#include "economy/shop.h"

#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/node.h"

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
