#include "ads/interstitial_ad_slot.h"

engine::Action<> InterstitialAdSlot::ShowInterstitialAds;
engine::Action<> InterstitialAdSlot::HideInterstitialAds;

InterstitialAdSlot::InterstitialAdSlot()
{
    ShowInterstitialAds.Subscribe([this] { ShowInterstitial(); });
    HideInterstitialAds.Subscribe([this] { ClearInterstitial(); });
}

void InterstitialAdSlot::Clear()
{
    ShowInterstitialAds.Clear();
    HideInterstitialAds.Clear();
}
