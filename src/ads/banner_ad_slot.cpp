#include "ads/banner_ad_slot.h"

engine::Action<> BannerAdSlot::RequestBannerAds;
engine::Action<> BannerAdSlot::ClearBannerAds;
engine::Action<> BannerAdSlot::ShowBannerAds;
engine::Action<> BannerAdSlot::HideBannerAds;

BannerAdSlot::BannerAdSlot()
{
    RequestBannerAds.Subscribe([this] { RequestBanner(); });
    ClearBannerAds.Subscribe([this] { ClearBanner(); });
    ShowBannerAds.Subscribe([this] { ShowBanner(); });
    HideBannerAds.Subscribe([this] { HideBanner(); });
    RequestBanner();
}

void BannerAdSlot::Clear()
{
    RequestBannerAds.Clear();
    ClearBannerAds.Clear();
    ShowBannerAds.Clear();
    HideBannerAds.Clear();
}
