#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_ids.h"
#include "ads/banner_ad_slot.h"
#include "ads/interstitial_ad_slot.h"
#include "ads/reward_ad_slot.h"
#include "platform/engine/behaviour.h"

// A third network's seam: it keeps the identifiers and the three slots, whose operations are
// still empty. Nothing calls its loading overlay operations.
class BannerAdService : public engine::Behaviour {
public:
    static BannerAdService* _THIS;

    // Set by the scene.
    engine::Node* adLoaded = nullptr;

    std::string AppIds;
    std::string BannerIds;
    std::string InterstitialIds;
    std::string RewardedVideoIds;

    void Start() override;

    // Does nothing without identifiers or before a service has registered.
    static void AdsInit(const AdsIDs* ids);

    static void AdsIsLoadRunning();
    engine::Routine AdsIsLoadClose();
    static void AdsIsLoadDone();

private:
    // Each AdsInit adds one of each; they stay subscribed for the scene's life.
    std::vector<std::unique_ptr<BannerAdSlot>> bannerSlots;
    std::vector<std::unique_ptr<InterstitialAdSlot>> interstitialSlots;
    std::vector<std::unique_ptr<RewardAdSlot>> rewardSlots;
};
