#pragma once

#include <vector>

#include "platform/engine/action.h"

// The placeholder network's banner: subscribed to its four requests, each of which does
// nothing until a network is wired in.
class BannerAdSlot {
public:
    static engine::Action<> RequestBannerAds;
    static engine::Action<> ClearBannerAds;
    static engine::Action<> ShowBannerAds;
    static engine::Action<> HideBannerAds;

    // Subscribes, then requests a banner once.
    BannerAdSlot();
    BannerAdSlot(const BannerAdSlot&) = delete;
    BannerAdSlot& operator=(const BannerAdSlot&) = delete;

    void RequestBanner() {}
    void ClearBanner() {}
    void ShowBanner() {}
    void HideBanner() {}

    static void Clear();

private:
    std::vector<engine::Subscription> subscriptions_;
};
