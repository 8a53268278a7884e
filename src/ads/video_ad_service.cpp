/*
 * Turns two static requests into full-screen videos of the network set by the scene. Awake reads
 * the identifiers, joins the network as a listener and subscribes to both channels. Each request
 * then starts the loading overlay and passes its placement to ShowIfReady, and the network's news
 * comes back through the OnAds methods, which only log it.
 */
#include "ads/video_ad_service.h"

#include "ads/ad_loading_overlay.h"
#include "game/game_config.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

using engine::Log;

namespace {
constexpr const char* kNetwork = "Video ad network: ";
}

VideoAdService* VideoAdService::_THIS = nullptr;
engine::Action<> VideoAdService::ShowVideoAds;
engine::Action<> VideoAdService::ShowRewardAds;

void VideoAdService::Awake()
{
    engine::Scene& scene = engine::Scene::Current();
    // The first instance to wake becomes the shared one and registers the teardown that empties
    // the static channels.
    if (!_THIS) {
        _THIS = this;
        scene.AddTeardown([] {
            _THIS = nullptr;
            ShowVideoAds.Clear();
            ShowRewardAds.Clear();
        });
    }
    const GameConfig& config = GameConfig::Current();
    AppIds = config.videoGameId;
    InterstitialIds = config.videoInterstitialPlacement;
    RewardedVideoIds = config.videoRewardedPlacement;
    // The std::string wrapper is needed: a character pointer and a string literal cannot be added
    // with +.
    Log::Write(std::string(kNetwork) + "initialising game " + AppIds);
    if (network) {
        network->Initialize(AppIds, false);
        network->AddListener(this);
        // The network outlives the scene: leave it before any node goes.
        scene.AddTeardown([this] { network->RemoveListener(this); });
    } else {
        Log::Error("VideoAdService has no video ad network");
    }
    // Subscribes even without a network; the handlers check the pointer themselves.
    subscriptions_.push_back(ShowVideoAds.Connect([this] { ShowInterstitialVideoAds(); }));
    subscriptions_.push_back(ShowRewardAds.Connect([this] { ShowRewardVideoAds(); }));
}

void VideoAdService::ShowInterstitialVideoAds()
{
    Log::Write("ShowInterstitialVideoAds");
    // The overlay depends on IsPresent alone; readiness is looked at afterwards, in ShowIfReady. A
    // HouseAdNetwork without its panel, for example, is not present and gets no overlay.
    if (network && network->IsPresent()) AdsIsLoadRunning();
    ShowIfReady(InterstitialIds);
}

void VideoAdService::ShowRewardVideoAds()
{
    if (network && network->IsPresent()) AdsIsLoadRunning();
    ShowIfReady(RewardedVideoIds);
}

// Shared last step of both requests. A missing network or an unready placement ends the request
// silently, with no retry.
void VideoAdService::ShowIfReady(const std::string& placementId)
{
    if (network && network->IsReady(placementId)) network->Show(placementId);
}

void VideoAdService::AdsIsLoadRunning()
{
    // The lambda captures nothing and reads _THIS when it runs, so an instance must still be
    // registered at that moment.
    AdLoadingOverlay::Running(_THIS, _THIS ? _THIS->adLoaded : nullptr, [] { return _THIS->AdsIsLoadClose(); });
}

engine::Routine VideoAdService::AdsIsLoadClose() { return AdLoadingOverlay::Close(&VideoAdService::AdsIsLoadDone); }

void VideoAdService::AdsIsLoadDone() { AdLoadingOverlay::Done(_THIS, _THIS ? _THIS->adLoaded : nullptr); }

void VideoAdService::OnAdsReady(const std::string& placementId) { Log::Write(kNetwork + placementId); }

void VideoAdService::OnAdsDidError(const std::string& message) { Log::Error(kNetwork + message); }

void VideoAdService::OnAdsDidStart(const std::string& placementId) { Log::Error(kNetwork + placementId); }

void VideoAdService::OnAdsDidFinish(const std::string& placementId, services::ShowResult showResult)
{
    Log::Write(kNetwork + placementId + " : showResult : " + services::ShowResultName(showResult));
    // A failed showing is logged twice: once with its result name and once with this line.
    if (showResult == services::ShowResult::Failed) Log::Write("The ad did not finish due to an error.");
}
