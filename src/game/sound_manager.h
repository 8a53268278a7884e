#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace services {
class Audio;
}

// The game's one sound service: three effects on one shared channel (a new effect cuts the one
// still sounding), the music channel, and the on/off switch that mutes both. Screens reach it
// through the class-level operations; without a registered instance or an audio device they
// do nothing, so a button never fails for want of a sound.
class SoundManager : public engine::Behaviour {
public:
    // Clips, paths below assets/; set with the scene.
    std::string bgSound;
    std::string buttonClick;
    std::string correctAnswer;
    std::string wrongAnswer;
    bool isSoundOn = true;

    static void Play_ButtonClick();
    static void Play_CorrectAnswer();
    static void Play_WrongAnswer();
    static void Play_SoundOnOFF();
    static bool IsSoundOn();

    // Registers the first instance and starts the looping music, as the music channel is set
    // to play with the scene.
    void Awake() override;

private:
    static SoundManager* _THIS;

    static services::Audio* Channel();
    static void PlayEffect(std::string SoundManager::*clip);
};
