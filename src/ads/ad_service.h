#pragma once

#include <memory>
#include <vector>

#include "platform/engine/action.h"
#include "platform/engine/behaviour.h"
#include "platform/services/ad_network.h"

// The game's main advertising: a banner along the bottom for the whole run, interstitials and
// rewarded videos on request, each behind the two-second loading overlay. When nothing is
// ready it hands the request to the video ad service and starts a fresh load.
// A rewarded video pays out through Chest::isWatchAds as soon as it is on screen.
class AdService : public engine::Behaviour {
public:
    static AdService* _THIS;
    // The two channels through which screens ask for advertisements; raising a channel that
    // nobody serves reaches no one.
    static engine::Action<> ShowInterstitialAction;
    static engine::Action<> ShowRewardedAction;

    static constexpr const char* NoRewardedVideoMessage = "No video is ready yet. Please try again in a moment.";

    // Set by the scene.
    engine::Node* adLoaded = nullptr;
    services::AdNetwork* network = nullptr;

    AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;
    ~AdService() override;

    void Awake() override;

    void LoadBanner();
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedVideo();
    void ShowRewardedVideo();

    static void AdsIsLoadRunning();
    engine::Routine AdsIsLoadClose();
    static void AdsIsLoadDone();

    // Drops every subscriber; the scene calls it when it is torn down.
    static void Clear();

private:
    // The shared flag says something loaded; the advertisement itself must be the one.
    bool CanShow(const std::unique_ptr<services::Ad>& ad) const;
    services::AdCallbacks InterstitialCallbacks();
    services::AdCallbacks RewardedVideoCallbacks();

    std::unique_ptr<services::Ad> adView;
    std::unique_ptr<services::Ad> interstitialAd;
    std::unique_ptr<services::Ad> rewardedVideoAd;
    bool isLoaded = false;
    bool didClose = false;
    std::vector<engine::Subscription> subscriptions_;
};
