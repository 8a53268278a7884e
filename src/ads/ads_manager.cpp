/*
 * Copies the placeholder identifiers from GameConfig into an AdsIDs on the stack and hands it to
 * BannerAdService, while two click handlers raise static request channels.
 */
#include "ads/ads_manager.h"

#include "ads/ads_ids.h"
#include "ads/banner_ad_service.h"
#include "ads/interstitial_ad_slot.h"
#include "ads/reward_ad_slot.h"
#include "game/game_config.h"

void AdsManager::Start()
{
    const GameConfig& config = GameConfig::Current();
    AdsIDs ids;
    ids.Platform = "Android";
    ids.AppIds = config.placeholderAppId;
    ids.Banner = config.placeholderBannerId;
    ids.Interstitial = config.placeholderInterstitialId;
    ids.RewardedVideo = config.placeholderRewardedId;
    // Has an effect only once BannerAdService::Start has registered its instance.
    BannerAdService::AdsInit(&ids);
}

void AdsManager::OnClick_Interstitial() { InterstitialAdSlot::ShowInterstitialAds.Raise(); }

void AdsManager::OnClick_Rewarded() { RewardAdSlot::ShowRewardAds.Raise(); }
