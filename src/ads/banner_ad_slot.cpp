/*
 * Connects one slot object to four static request channels, so a caller can raise a request
 * without knowing the slot. Clear empties the channels for all slots at once.
 */
#include "ads/banner_ad_slot.h"

engine::Action<> BannerAdSlot::RequestBannerAds;
engine::Action<> BannerAdSlot::ClearBannerAds;
engine::Action<> BannerAdSlot::ShowBannerAds;
engine::Action<> BannerAdSlot::HideBannerAds;

BannerAdSlot::BannerAdSlot()
{
    // The handlers capture this, so the slot must stay at one address while subscribed.
    subscriptions_.push_back(RequestBannerAds.Connect([this] { RequestBanner(); }));
    subscriptions_.push_back(ClearBannerAds.Connect([this] { ClearBanner(); }));
    subscriptions_.push_back(ShowBannerAds.Connect([this] { ShowBanner(); }));
    subscriptions_.push_back(HideBannerAds.Connect([this] { HideBanner(); }));
    RequestBanner();
}

void BannerAdSlot::Clear()
{
    RequestBannerAds.Clear();
    ClearBannerAds.Clear();
    ShowBannerAds.Clear();
    HideBannerAds.Clear();
}
