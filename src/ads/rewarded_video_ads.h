#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/services/video_ad_network.h"

// A stand-alone rewarded video of the video network, for a control of the scene: no readiness
// check, no overlay, no reward. It starts the network a second time, in test mode.
class RewardedVideoAds : public engine::Behaviour, public services::VideoAdListener {
public:
    std::string myPlacementId = "rewardedVideo";

    // Set by the scene.
    services::VideoAdNetwork* network = nullptr;

    void Start() override;
    void ShowRewardedVideo();

    void OnAdsReady(const std::string&) override {}
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidStart(const std::string&) override {}
    void OnAdsDidFinish(const std::string&, services::ShowResult) override {}

private:
    std::string gameId;
};
