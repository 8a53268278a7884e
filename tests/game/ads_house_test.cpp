/*
 * Tests the promotions the scene shows by itself when the platform offers no advertising network.
 * The fixture starts the game without networks and waits until the house advertisements have
 * loaded; tests then raise a request, read the overlay, and close it when its countdown has run
 * out. Chest::isWatchAds tells whether a reward was granted. The last two tests start their own
 * game, one with house advertisements switched off and one from the main screen.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads/house_ad_network.h"
#include "ads_helpers.h"
#include "game/game_config.h"
#include "platform/engine/log.h"
#include "rewards/chest.h"

namespace {

using ads_test::AdsGame;
using ads_test::CountLines;
using engine::Log;

// The desktop's case: no advertising network on the platform, the scene's own promotions.
class AdsHouseTest : public testing::Test {
protected:
    void SetUp() override
    {
        game.StartWithAds();
        // A tenth of a second past the loading time, so both full-screen kinds are ready when a
        // test begins.
        game.driver->Advance(HouseAdNetwork::kLoadSeconds + 0.1);
    }

    // Taps the close button once it opens; the countdown keeps it shut until then.
    void CloseAfter(int seconds)
    {
        // Looks at the button on both sides of the moment it opens: for a countdown of 3 seconds,
        // at 2.5 it still refuses the tap and at 3.1 it takes it. Call this right after the panel
        // appears, because time already spent would shift both points.
        game.driver->Advance(seconds - 0.5);
        EXPECT_THAT(ads_test::TapRefusal(*game.driver, "AdOverlay/Close"), testing::HasSubstr("disabled"));
        game.driver->Advance(0.6);
        EXPECT_EQ(game.driver->TextOf("AdOverlay/Close/Label"), "Close");
        game.driver->Tap("AdOverlay/Close");
        EXPECT_FALSE(game.driver->IsShown("AdOverlay"));
    }

    AdsGame game{true};
};

TEST_F(AdsHouseTest, BannerStripShowsAlongTheBottomOnceLoaded)
{
    // Nothing was requested: the strip appears by itself once loaded, while the two full-screen
    // kinds just report that they are ready.
    EXPECT_TRUE(game.driver->IsShown("AdBanner"));
    EXPECT_TRUE(Log::Contains("Interstitial ad loaded."));
    EXPECT_TRUE(Log::Contains("RewardedVideo ad loaded."));
}

TEST_F(AdsHouseTest, InterstitialIsAPromotionCardClosedAfterItsCountdown)
{
    AdService::ShowInterstitialAction.Raise();
    ASSERT_TRUE(game.driver->IsShown("AdOverlay"));
    EXPECT_EQ(game.driver->TextOf("AdOverlay/Tag"), "Advertisement");
    EXPECT_FALSE(game.driver->TextOf("AdOverlay/Card/Title").empty());
    EXPECT_EQ(game.driver->TextOf("AdOverlay/Close/Label"), "Close in 3");
    EXPECT_TRUE(Log::Contains("Interstitial ad logged impression."));

    CloseAfter(HouseAdNetwork::kInterstitialSeconds);
    EXPECT_TRUE(Log::Contains("Interstitial ad did close."));
    // An interstitial grants no reward, even when its countdown was sat through.
    EXPECT_FALSE(Chest::isWatchAds);
}

TEST_F(AdsHouseTest, RewardedVideoPaysAndTheNextRequestBeforeAReloadSaysThereIsNone)
{
    std::string firstTitle;
    AdService::ShowRewardedAction.Raise();
    EXPECT_EQ(game.driver->TextOf("AdOverlay/Tag"), "Rewarded video");
    // Kept to show further down that the next video carries a different promotion.
    firstTitle = game.driver->TextOf("AdOverlay/Card/Title");
    EXPECT_TRUE(Chest::isWatchAds);
    CloseAfter(HouseAdNetwork::kVideoSeconds);
    EXPECT_TRUE(Log::Contains("Rewarded video ad did close."));

    // Resets the flag as if the reward had been claimed, so that a second grant would be noticed.
    Chest::isWatchAds = false;
    AdService::ShowRewardedAction.Raise();  // nothing ready: no video that pays nothing
    EXPECT_FALSE(game.driver->IsShown("AdOverlay"));
    const auto& toasts = game.platform.toast.shown;
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), AdService::NoRewardedVideoMessage), 1);
    EXPECT_FALSE(Chest::isWatchAds);

    game.driver->Advance(HouseAdNetwork::kLoadSeconds + 0.1);  // the request started a reload
    AdService::ShowRewardedAction.Raise();
    EXPECT_EQ(game.driver->TextOf("AdOverlay/Tag"), "Rewarded video");
    EXPECT_NE(game.driver->TextOf("AdOverlay/Card/Title"), firstTitle);
    EXPECT_TRUE(Chest::isWatchAds);
}

TEST(AdsHouseOffTest, WithNoNetworkBehindTheStandInNoLoadingCardDimsTheScreen)
{
    AdsGame game{true};
    // Set after the constructor has written its settings and before the scene starts, so the
    // services start with it off.
    GameConfig::Current().houseAds = false;
    game.StartWithAds();
    game.driver->Advance(HouseAdNetwork::kLoadSeconds + 0.1);

    AdService::ShowInterstitialAction.Raise();
    EXPECT_FALSE(game.driver->IsShown("AdLoading"));
    EXPECT_FALSE(game.driver->IsShown("VideoAdLoading"));
    EXPECT_FALSE(game.driver->IsShown("AdOverlay"));
    EXPECT_FALSE(game.driver->IsShown("AdBanner"));
    EXPECT_EQ(CountLines("ShowInterstitialVideoAds"), 1);  // the request still went its way
}

TEST(AdsHouseScreenTest, PanelCoversTheScreenAndAnotherRequestMeanwhileShowsNothing)
{
    AdsGame game{true};
    game.StartWithAdsAtMainScreen();
    game.driver->Advance(HouseAdNetwork::kLoadSeconds + 0.1);

    game.driver->Tap("MainScreen/Start");
    ASSERT_TRUE(game.driver->IsShown("AdOverlay"));
    // Time enough for the category screen to open beneath the panel, yet the panel still takes the
    // taps meant for it.
    game.driver->Advance(0.6);
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
    EXPECT_THAT(ads_test::TapRefusal(*game.driver, "LevelScreen/Shop"), testing::HasSubstr("covered"));

    AdService::ShowRewardedAction.Raise();  // the interstitial took the one flag; the video waits for the panel
    EXPECT_EQ(game.driver->TextOf("AdOverlay/Tag"), "Advertisement");
    EXPECT_FALSE(Chest::isWatchAds);

    // The 0.6 seconds above already count towards the countdown, so a further full length is
    // certain to pass its end.
    game.driver->Advance(HouseAdNetwork::kInterstitialSeconds);
    game.driver->Tap("AdOverlay/Close");
    // An empty refusal means the tap went through: with the panel gone, the same button can be
    // reached again.
    EXPECT_EQ(ads_test::TapRefusal(*game.driver, "LevelScreen/Shop"), "");
}

}  // namespace
