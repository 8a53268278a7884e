#pragma once

#include "platform/engine/behaviour.h"

// The treasure chest screen. Its class-level flag tells the game that a rewarded
// advertisement was watched and its reward is not yet given.
class Chest : public engine::Behaviour {
public:
    // Set by the ad service when a rewarded advertisement was shown; cleared by whoever turns
    // it into a reward (the chest claim, the energy screen).
    static bool isWatchAds;

    void Awake() override;
};
