#pragma once

#include "platform/engine/action.h"

// The placeholder network's rewarded video: subscribed to its request, which does nothing and
// grants nothing.
class RewardAdSlot {
public:
    static engine::Action<> ShowRewardAds;

    RewardAdSlot();
    RewardAdSlot(const RewardAdSlot&) = delete;
    RewardAdSlot& operator=(const RewardAdSlot&) = delete;

    void RequestRewardVideoAds() {}
    void ShowRewardVideoAds() {}

    static void Clear();

private:
    engine::Subscription subscription_;
};
