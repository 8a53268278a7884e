/*
 * Sends the clips named by the one registered instance to the platform's audio service. The static
 * calls look the channel up each time, and a missing instance or device ends them quietly.
 */
#include "game/sound_manager.h"

#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"

SoundManager* SoundManager::_THIS = nullptr;

void SoundManager::Awake()
{
    if (_THIS) return;
    _THIS = this;
    engine::Scene::Current().AddTeardown([] { _THIS = nullptr; });
    services::Audio* audio = Channel();
    if (!audio) return;
    // Set before the music starts, so a scene that begins with the sound off stays silent.
    audio->SetMuted(!isSoundOn);
    if (!bgSound.empty()) audio->PlayMusic(bgSound, true);
}

services::Audio* SoundManager::Channel()
{
    if (!services::ServiceLocator::IsSet()) return nullptr;
    return services::ServiceLocator::Get().audio;
}

// Takes a pointer to member rather than a string, so the clip is read from _THIS only after the
// null check.
void SoundManager::PlayEffect(std::string SoundManager::*clip)
{
    services::Audio* audio = Channel();
    if (!_THIS || !audio) return;
    // Played even while muted: the muted channel keeps it silent.
    audio->PlayEffect(_THIS->*clip);
}

void SoundManager::Play_ButtonClick() { PlayEffect(&SoundManager::buttonClick); }

void SoundManager::Play_CorrectAnswer() { PlayEffect(&SoundManager::correctAnswer); }

void SoundManager::Play_WrongAnswer() { PlayEffect(&SoundManager::wrongAnswer); }

void SoundManager::Play_SoundOnOFF()
{
    if (!_THIS) return;
    _THIS->isSoundOn = !_THIS->isSoundOn;
    // One device mutes the music and the effects together.
    if (services::Audio* audio = Channel()) audio->SetMuted(!_THIS->isSoundOn);
}

// Without an instance the answer is the field's default, on.
bool SoundManager::IsSoundOn() { return _THIS ? _THIS->isSoundOn : true; }
