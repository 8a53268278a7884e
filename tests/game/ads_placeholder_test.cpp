/*
 * Pins down the placeholder advertising, which takes identifiers and subscribes slots but shows,
 * grants and logs nothing when its controls are pressed. At start AdsManager hands the configured
 * identifiers to BannerAdService, whose AdsInit stores them and subscribes a set of slots to
 * static actions. The handover needs the service to be there first, so the order in which the two
 * start matters.
 */
#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "ads/banner_ad_service.h"
#include "ads/banner_ad_slot.h"
#include "ads/interstitial_ad_slot.h"
#include "ads/reward_ad_slot.h"
#include "ads_helpers.h"
#include "platform/engine/log.h"
#include "rewards/chest.h"

namespace {

using ads_test::AdsGame;
using engine::Log;

TEST(AdsPlaceholderTest, StartHandsTheIdentifiersOverAndSubscribesOneSetOfSlots)
{
    AdsGame game;
    game.StartWithAds();

    ASSERT_NE(BannerAdService::_THIS, nullptr);
    EXPECT_EQ(BannerAdService::_THIS->AppIds, ads_test::kPlaceholderApp);
    EXPECT_EQ(BannerAdService::_THIS->BannerIds, "ads-pub-1234567890123456/0000000001");
    EXPECT_EQ(BannerAdService::_THIS->InterstitialIds, "ads-pub-1234567890123456/0000000002");
    EXPECT_EQ(BannerAdService::_THIS->RewardedVideoIds, "ads-pub-1234567890123456/0000000003");
    EXPECT_TRUE(Log::Contains(ads_test::kPlaceholderApp));
    // The count of 1 for each action shows both that its slot subscribed and that none was left
    // over from another scene.
    for (const auto* action :
         {&BannerAdSlot::RequestBannerAds, &BannerAdSlot::ClearBannerAds, &BannerAdSlot::ShowBannerAds,
          &BannerAdSlot::HideBannerAds, &InterstitialAdSlot::ShowInterstitialAds,
          &InterstitialAdSlot::HideInterstitialAds, &RewardAdSlot::ShowRewardAds}) {
        EXPECT_EQ(action->Count(), 1);
    }
}

TEST(AdsPlaceholderTest, ItsControlsShowNothingGrantNothingAndLogNothing)
{
    AdsGame game;
    game.StartWithAds();
    auto& manager = game.driver->At("Services/AdsManager").Require<AdsManager>();
    // Taken after the start, whose own lines would otherwise count against the two controls.
    std::size_t lines = Log::Lines().size();
    std::size_t errors = Log::ErrorLines().size();

    manager.OnClick_Interstitial();
    manager.OnClick_Rewarded();

    EXPECT_EQ(Log::Lines().size(), lines);
    EXPECT_EQ(Log::ErrorLines().size(), errors);
    EXPECT_FALSE(Chest::isWatchAds);
    EXPECT_FALSE(game.driver->IsShown("AdLoading"));
    EXPECT_TRUE(game.ads().shown.empty());
    EXPECT_TRUE(game.videoAds().shown.empty());
}

TEST(AdsPlaceholderTest, ManagerStartingFirstCreatesNoSlots)
{
    ads_test::BareAdsScene bare;
    // Added ahead of the service, so the manager starts while there is no instance to hand the
    // identifiers to. The service does exist after loading, but it has no identifiers and no slots
    // have subscribed.
    auto& manager = bare.services.AddChild("AdsManager").Add<AdsManager>();
    bare.services.AddChild("BannerAdService").Add<BannerAdService>();
    bare.Load();

    ASSERT_NE(BannerAdService::_THIS, nullptr);
    EXPECT_EQ(BannerAdService::_THIS->AppIds, "");
    EXPECT_TRUE(BannerAdSlot::RequestBannerAds.Empty());
    EXPECT_TRUE(RewardAdSlot::ShowRewardAds.Empty());
    manager.OnClick_Interstitial();
    manager.OnClick_Rewarded();
    EXPECT_FALSE(Log::Contains(ads_test::kPlaceholderApp));
}

TEST(AdsPlaceholderTest, MissingIdentifiersAreIgnoredAndASecondInitAddsASecondSet)
{
    AdsGame game;
    game.StartWithAds();

    // A null set of identifiers returns without subscribing anything, so the count stays at 1.
    BannerAdService::AdsInit(nullptr);
    EXPECT_EQ(RewardAdSlot::ShowRewardAds.Count(), 1);

    AdsIDs ids{"Android", "other-app", "b", "i", "r"};
    BannerAdService::AdsInit(&ids);
    EXPECT_EQ(BannerAdService::_THIS->AppIds, "other-app");
    // The second call replaces the stored identifiers but keeps the first set of slots, so each
    // action now has 1 + 1 subscribers.
    EXPECT_EQ(RewardAdSlot::ShowRewardAds.Count(), 2);
    EXPECT_EQ(BannerAdSlot::RequestBannerAds.Count(), 2);
    RewardAdSlot::ShowRewardAds.Raise();  // both sets still alive and empty
}

}  // namespace
