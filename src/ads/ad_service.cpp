/*
 * Loads banner, interstitial and rewarded ads from one network and shows the last two when static
 * actions are raised. Awake connects the actions and starts the first loads; a later request
 * either shows a loaded ad or takes a fallback and loads again for the next request. Network
 * callbacks report back through flags and ad pointers, and isLoaded is shared by the interstitial
 * and rewarded paths.
 */
#include "ads/ad_service.h"

#include <string>

#include "ads/ad_loading_overlay.h"
#include "ads/video_ad_service.h"
#include "game/game_config.h"
#include "game/show_toast.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "rewards/chest.h"

using engine::Log;

AdService* AdService::_THIS = nullptr;
engine::Action<> AdService::ShowInterstitialAction;
engine::Action<> AdService::ShowRewardedAction;

AdService::~AdService()
{
    interstitialAd.reset();
    Log::Write("InterstitialAdTest was destroyed!");
}

void AdService::Awake()
{
    // The first service to wake becomes the shared instance and keeps that place until the scene's
    // teardown empties it.
    if (!_THIS) {
        _THIS = this;
        // The reward flag this service raises lives and dies with the scene as well.
        engine::Scene::Current().AddTeardown([] {
            _THIS = nullptr;
            Chest::isWatchAds = false;
        });
    }
    // Connecting comes before the network check, so requests are still answered without a network:
    // an interstitial goes to the video service and a rewarded video ends in the toast.
    subscriptions_.push_back(ShowInterstitialAction.Connect([this] { ShowInterstitial(); }));
    subscriptions_.push_back(ShowRewardedAction.Connect([this] { ShowRewardedVideo(); }));
    if (!network) {
        Log::Error("AdService has no ad network");
        return;
    }
    network->Initialize();
    network->AddTestDevice(GameConfig::Current().adTestDeviceId);
    LoadBanner();
    LoadInterstitial();
    LoadRewardedVideo();
}

void AdService::LoadBanner()
{
    if (!network) return;
    adView.reset();
    services::AdCallbacks callbacks;
    // The callback reads adView when it runs, not when it is made. Creating and loading are
    // separate steps so that the member is already assigned when the load reports back.
    callbacks.loaded = [this] { adView->Show(); };
    adView = network->Create(services::AdKind::Banner, GameConfig::Current().adBannerId, std::move(callbacks));
    adView->Load();
}

void AdService::LoadInterstitial()
{
    if (!network) return;
    interstitialAd = network->Create(services::AdKind::Interstitial, GameConfig::Current().adInterstitialId,
                                     InterstitialCallbacks());
    interstitialAd->Load();
}

void AdService::LoadRewardedVideo()
{
    if (!network) return;
    rewardedVideoAd =
        network->Create(services::AdKind::RewardedVideo, GameConfig::Current().adRewardedId, RewardedVideoCallbacks());
    rewardedVideoAd->Load();
}

void AdService::ShowInterstitial()
{
    // The overlay goes up before the ad is checked, so it also covers the fallback to the video
    // service. The rewarded path raises it only once an ad is certain to be shown.
    if (network && network->IsPresent()) AdsIsLoadRunning();
    if (!CanShow(interstitialAd)) {
        VideoAdService::ShowVideoAds.Raise();
        // This load serves a later request; the current one has already been handed to the video
        // service.
        LoadInterstitial();
        return;
    }
    interstitialAd->Show();
    // With the flag cleared, the next request takes the fallback unless a loaded callback has set
    // it again in the meantime.
    isLoaded = false;
}

void AdService::ShowRewardedVideo()
{
    // The video network's stand-in pays nothing, so a player asking for a reward is told there
    // is no video rather than shown one for nothing.
    if (!CanShow(rewardedVideoAd)) {
        ShowToast::Toast.Raise(NoRewardedVideoMessage);
        LoadRewardedVideo();
        return;
    }
    AdsIsLoadRunning();
    rewardedVideoAd->Show();
    isLoaded = false;
}

// The pointer is tested before the ad is asked, because closing an ad empties it. For example,
// after an interstitial closes, the pointer is null and the answer is false even if isLoaded is
// true.
bool AdService::CanShow(const std::unique_ptr<services::Ad>& ad) const { return isLoaded && ad && ad->IsLoaded(); }

services::AdCallbacks AdService::InterstitialCallbacks()
{
    services::AdCallbacks callbacks;
    callbacks.loaded = [this] {
        Log::Write("Interstitial ad loaded.");
        isLoaded = true;
        didClose = false;
    };
    callbacks.failedToLoad = [](const std::string& error) {
        Log::Write("Interstitial ad failed to load with error: " + error);
    };
    callbacks.impression = [] { Log::Write("Interstitial ad logged impression."); };
    callbacks.clicked = [] { Log::Write("Interstitial ad clicked."); };
    callbacks.closed = [this] {
        Log::Write("Interstitial ad did close.");
        // Marks a normal close, so a later activityDestroyed returns without logging. The next
        // interstitial that loads sets it back to false.
        didClose = true;
        interstitialAd.reset();
    };
    callbacks.activityDestroyed = [this] {
        if (didClose) return;
        Log::Write("Interstitial activity destroyed without being closed first.");
        Log::Write("Game should resume.");
    };
    return callbacks;
}

services::AdCallbacks AdService::RewardedVideoCallbacks()
{
    services::AdCallbacks callbacks;
    callbacks.loaded = [this] {
        Log::Write("RewardedVideo ad loaded.");
        isLoaded = true;
    };
    callbacks.failedToLoad = [](const std::string& error) {
        Log::Write("RewardedVideo ad failed to load with error: " + error);
    };
    // The reward: granted once the video is on screen, watched to the end or not.
    callbacks.impression = [] {
        Log::Write("RewardedVideo ad logged impression.");
        Chest::isWatchAds = true;
    };
    callbacks.clicked = [] { Log::Write("RewardedVideo ad clicked."); };
    callbacks.closed = [this] {
        Log::Write("Rewarded video ad did close.");
        rewardedVideoAd.reset();
    };
    callbacks.activityDestroyed = [this] {
        if (didClose) return;
        Log::Write("Rewarded video activity destroyed without being closed first.");
        Log::Write("Game should resume. User should not get a reward.");
    };
    return callbacks;
}

void AdService::AdsIsLoadRunning()
{
    // Without an instance, Running receives null, logs the error and never calls the lambda, so
    // the dereference inside it is not reached.
    AdLoadingOverlay::Running(_THIS, _THIS ? _THIS->adLoaded : nullptr, [] { return _THIS->AdsIsLoadClose(); });
}

// The static function is passed rather than one bound to an object, so _THIS is looked up again
// after the wait. If the scene's teardown has emptied it by then, Done logs an error instead of
// touching the overlay.
engine::Routine AdService::AdsIsLoadClose() { return AdLoadingOverlay::Close(&AdService::AdsIsLoadDone); }

void AdService::AdsIsLoadDone() { AdLoadingOverlay::Done(_THIS, _THIS ? _THIS->adLoaded : nullptr); }

// The actions are static and outlive any one service. After this, raising them reaches nobody
// until another Awake connects.
void AdService::Clear()
{
    ShowInterstitialAction.Clear();
    ShowRewardedAction.Clear();
}
