/*
 * Holds the single registered service and builds its ad slots. Start must run before AdsInit,
 * because AdsInit stores the identifiers and new slots in the instance that Start registered.
 * Scene teardown unregisters that instance and empties the slots' static channels, which would
 * otherwise outlive the scene.
 */
#include "ads/banner_ad_service.h"

#include "ads/ad_loading_overlay.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

BannerAdService* BannerAdService::_THIS = nullptr;

void BannerAdService::Start()
{
    // The first instance keeps the registration, and the teardown is added once with it.
    if (_THIS) return;
    _THIS = this;
    engine::Scene::Current().AddTeardown([] {
        _THIS = nullptr;
        BannerAdSlot::Clear();
        InterstitialAdSlot::Clear();
        RewardAdSlot::Clear();
    });
}

void BannerAdService::AdsInit(const AdsIDs* ids)
{
    if (!ids || !_THIS) return;
    engine::Log::Write(ids->AppIds);
    // The strings are copied, so the caller's AdsIDs may be a local.
    _THIS->AppIds = ids->AppIds;
    _THIS->BannerIds = ids->Banner;
    _THIS->InterstitialIds = ids->Interstitial;
    _THIS->RewardedVideoIds = ids->RewardedVideo;
    _THIS->bannerSlots.push_back(std::make_unique<BannerAdSlot>());
    _THIS->interstitialSlots.push_back(std::make_unique<InterstitialAdSlot>());
    _THIS->rewardSlots.push_back(std::make_unique<RewardAdSlot>());
}

void BannerAdService::AdsIsLoadRunning()
{
    AdLoadingOverlay::Running(_THIS, _THIS ? _THIS->adLoaded : nullptr, [] { return _THIS->AdsIsLoadClose(); });
}

engine::Routine BannerAdService::AdsIsLoadClose() { return AdLoadingOverlay::Close(&BannerAdService::AdsIsLoadDone); }

void BannerAdService::AdsIsLoadDone() { AdLoadingOverlay::Done(_THIS, _THIS ? _THIS->adLoaded : nullptr); }
