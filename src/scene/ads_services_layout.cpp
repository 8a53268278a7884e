/*
 * Chooses a network for each kind of advertisement, then adds one node per service.
 * AdOverlayLayout later finds several of these nodes by name, so a renamed node would lose its
 * overlay.
 */
#include "scene/ads_services_layout.h"

#include "ads/ad_service.h"
#include "ads/ads_manager.h"
#include "ads/banner_ad_service.h"
#include "ads/house_ad_network.h"
#include "ads/rewarded_video_ads.h"
#include "ads/video_ad_service.h"
#include "platform/services/service_locator.h"

void AdsServicesLayout::Build(engine::Node& services)
{
    services::PlatformServices& platform = services::ServiceLocator::Get();
    services::AdNetwork* primary = platform.ads;
    services::VideoAdNetwork* video = platform.videoAds;
    // One missing network is enough to create the house node, but a platform network is kept: with
    // only videoAds null, primary stays the platform's and video becomes the house one.
    if (!primary || !video) {
        auto& house = services.AddChild("HouseAds").Add<HouseAdNetwork>();
        if (!primary) primary = &house;
        if (!video) video = &house;
    }

    services.AddChild("AdService").Add<AdService>().network = primary;
    services.AddChild("VideoAdService").Add<VideoAdService>().network = video;
    services.AddChild("RewardedVideoAds").Add<RewardedVideoAds>().network = video;
    // The placeholder service registers when it starts, so it comes before its manager.
    services.AddChild("BannerAdService").Add<BannerAdService>();
    services.AddChild("AdsManager").Add<AdsManager>();
}
