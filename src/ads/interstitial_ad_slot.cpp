/*
 * Routes two static request channels to the slot that subscribed to them in its constructor, until
 * Clear empties both.
 */
#include "ads/interstitial_ad_slot.h"

engine::Action<> InterstitialAdSlot::ShowInterstitialAds;
engine::Action<> InterstitialAdSlot::HideInterstitialAds;

InterstitialAdSlot::InterstitialAdSlot()
{
    subscriptions_.push_back(ShowInterstitialAds.Connect([this] { ShowInterstitial(); }));
    // A hide request ends in ClearInterstitial.
    subscriptions_.push_back(HideInterstitialAds.Connect([this] { ClearInterstitial(); }));
}

void InterstitialAdSlot::Clear()
{
    ShowInterstitialAds.Clear();
    HideInterstitialAds.Clear();
}
