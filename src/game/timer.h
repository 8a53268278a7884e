#pragma once

#include "platform/engine/routine.h"

// The cool-down countdowns: level locks and the energy-advertisement cool-down. Each running
// countdown is a task that takes one second off its value in the player record per second of
// play, the first one at once, until the value is 0. The record holds all the state.
class Timer {
public:
    // Starts a countdown for every level of every category and one for the energy-ad cool-down;
    // those already at 0 end at once.
    static void StartAllTimer();
    // One more countdown on a level's lock (two on one value take two seconds per second).
    static void StartTimer(int i, int j);
    static void StartAdsTimer();

    static engine::Task TimeUpdate(int i, int j);
    static engine::Task AdsTimeUpdate();
};
