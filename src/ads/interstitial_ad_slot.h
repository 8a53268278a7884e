#pragma once

#include <vector>

#include "platform/engine/action.h"

// The placeholder network's interstitial: subscribed to its two requests, which do nothing.
class InterstitialAdSlot {
public:
    static engine::Action<> ShowInterstitialAds;
    static engine::Action<> HideInterstitialAds;

    InterstitialAdSlot();
    InterstitialAdSlot(const InterstitialAdSlot&) = delete;
    InterstitialAdSlot& operator=(const InterstitialAdSlot&) = delete;

    void RequestInterstitial() {}
    void ShowInterstitial() {}
    void ClearInterstitial() {}

    static void Clear();

private:
    std::vector<engine::Subscription> subscriptions_;
};
