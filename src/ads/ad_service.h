#pragma once

#include "platform/engine/action.h"

// The two channels through which screens ask for advertisements. The ad services subscribe;
// raising a channel that nobody serves reaches no one.
class AdService {
public:
    static engine::Action<> ShowInterstitialAction;
    static engine::Action<> ShowRewardedAction;

    // Drops every subscriber; the scene calls it when it is torn down.
    static void Clear();
};
