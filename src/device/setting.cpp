/*
 * Runs the settings overlay: its buttons switch the sound, share a picture, open the store page,
 * show the credits or close it. Sharing and rating run as coroutines that first wait
 * UIManager::animDuration. Sharing then goes on in TakeSSAndShare, which captures the screen, and
 * SharePicture, which writes the file and passes its path to the share service. Hiding the overlay
 * posts the player's data.
 */
#include "device/setting.h"

#include "game/cloud_save.h"
#include "game/game_config.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/services/service_locator.h"

std::string Setting::ShareText()
{
    return "Download and enjoy the Trivexa is a trivia quiz game show & win virtual money and improve your GK "
           "with Zentaro. \n " +
           GameConfig::Current().storeUrl;
}

void Setting::OnHidden() { CloudSave::PostAllData(); }

void Setting::OnClick_Sound()
{
    StartCoroutine(Sound());
    SoundManager::Play_SoundOnOFF();
    // Read after Play_SoundOnOFF, so the button's picture shows the state that call leaves behind.
    const bool on = SoundManager::IsSoundOn();
    engine::Log::Write(on ? "True" : "False");
    soundBtn->sprite = on ? soundOn : soundOff;
}

void Setting::OnClick_Share()
{
    StartCoroutine(Share());
    SoundManager::Play_ButtonClick();
}

void Setting::OnClick_RateUs()
{
    StartCoroutine(RateUs());
    SoundManager::Play_ButtonClick();
}

// The credits open above the settings, which stay shown beneath for when they close.
void Setting::OnClick_Credits()
{
    UIManager::Instance->Overlay(*this, *UIManager::Instance->CreditsScreen);
    SoundManager::Play_ButtonClick();
}

void Setting::OnClick_Close()
{
    UIManager::Instance->Close(*this);
    SoundManager::Play_ButtonClick();
}

engine::Routine Setting::Sound() { co_await engine::WaitForSeconds{UIManager::animDuration}; }

engine::Routine Setting::Share()
{
    co_await engine::WaitForSeconds{UIManager::animDuration};
    StartCoroutine(TakeSSAndShare());
}

engine::Routine Setting::TakeSSAndShare()
{
    shareImage->Show();
    // The promotional picture is on screen only once this frame has been drawn.
    co_await engine::EndOfFrame{};
    services::PlatformServices& platform = services::ServiceLocator::Get();
    // Without a capture service the picture is an empty string, which SharePicture logs and drops.
    const std::string png = platform.screenCapture
                                ? platform.screenCapture->CapturePng(0, 0, SharePictureSize, SharePictureSize)
                                : std::string();
    SharePicture(png);
    // SharePicture returns normally on its failures too, so the promotional picture does not stay
    // on screen after one.
    shareImage->Hide();
}

void Setting::SharePicture(const std::string& png)
{
    services::PlatformServices& platform = services::ServiceLocator::Get();
    if (png.empty()) {
        engine::Log::Error("Share: no picture of the screen could be taken");
        return;
    }
    const std::string folder = platform.files->TemporaryCachePath();
    const std::string path = folder + "/" + ShareFileName;
    // The write is tried only when the folder could be made; either failure ends the share before
    // the share service is asked.
    if (!platform.files->CreateDirectories(folder) || !platform.files->WriteFile(path, png)) {
        engine::Log::Error("Share: cannot write " + path);
        return;
    }
    // The share service is optional: without it the file is written and no sheet opens.
    if (platform.share) platform.share->ShareFile(path, ShareSubject, ShareText());
}

engine::Routine Setting::RateUs()
{
    co_await engine::WaitForSeconds{UIManager::animDuration};
    // With no URL opener on the platform the press does nothing beyond its click sound.
    if (services::UrlOpener* opener = services::ServiceLocator::Get().urlOpener)
        opener->Open(GameConfig::Current().storeUrl);
}
