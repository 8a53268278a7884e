#pragma once

#include <string>
#include <vector>

#include "platform/engine/action.h"
#include "platform/engine/behaviour.h"
#include "platform/services/video_ad_network.h"

// The primary ad service's fallback: full-screen videos of the second network, shown behind
// its own two-second loading overlay when a placement is ready. It grants no reward.
class VideoAdService : public engine::Behaviour, public services::VideoAdListener {
public:
    static VideoAdService* _THIS;
    static engine::Action<> ShowVideoAds;
    static engine::Action<> ShowRewardAds;

    // Set by the scene.
    engine::Node* adLoaded = nullptr;
    services::VideoAdNetwork* network = nullptr;

    void Awake() override;

    void ShowInterstitialVideoAds();
    void ShowRewardVideoAds();

    static void AdsIsLoadRunning();
    engine::Routine AdsIsLoadClose();
    static void AdsIsLoadDone();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, services::ShowResult showResult) override;

private:
    void ShowIfReady(const std::string& placementId);

    std::string AppIds;
    std::string InterstitialIds;
    std::string RewardedVideoIds;
    std::vector<engine::Subscription> subscriptions_;
};
