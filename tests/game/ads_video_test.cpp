/*
 * Checks how ad requests and network events pass through two components that listen to a fake ad
 * network. A test starts an AdsGame with ads, raises a request on VideoAdService or makes the fake
 * network report something, then reads the shown placements, the overlay and the log. Simulated
 * time is advanced by hand, which lets the life of the loading overlay be measured.
 */
#include <gtest/gtest.h>

#include "ads/rewarded_video_ads.h"
#include "ads/video_ad_service.h"
#include "ads_helpers.h"
#include "platform/engine/log.h"

namespace {

using ads_test::AdsGame;
using ads_test::CountLines;
using engine::Log;
using services::ShowResult;

TEST(AdsVideoTest, BothComponentsStartTheNetworkWithTheirOwnGameAndMode)
{
    AdsGame game;
    game.StartWithAds();

    // Fatal, because entries 0 and 1 are indexed right after it.
    ASSERT_EQ(game.videoAds().initializations.size(), 2u);
    EXPECT_EQ(game.videoAds().initializations[0].gameId, ads_test::kVideoGame);
    EXPECT_FALSE(game.videoAds().initializations[0].testMode);
    EXPECT_EQ(game.videoAds().initializations[1].gameId, ads_test::kRewardedGame);
    EXPECT_TRUE(game.videoAds().initializations[1].testMode);
    EXPECT_EQ(game.videoAds().Listeners(), 2);
    EXPECT_EQ(VideoAdService::ShowVideoAds.Count(), 1);
    EXPECT_EQ(VideoAdService::ShowRewardAds.Count(), 1);
}

TEST(AdsVideoTest, FallbackShowsAReadyPlacementAndOnlyTheOverlayOtherwise)
{
    struct Case {
        const engine::Action<>* request;
        std::string placement;
        int logLines;  // "ShowInterstitialVideoAds"
    };
    const Case cases[] = {
        {&VideoAdService::ShowVideoAds, "video", 1},
        {&VideoAdService::ShowRewardAds, "rewardedVideo", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        AdsGame game;
        game.StartWithAds();

        // With no placement ready, the request only brings up the loading overlay, which is gone
        // 2.1 s later.
        c.request->Raise();
        EXPECT_TRUE(game.videoAds().shown.empty());
        EXPECT_TRUE(game.driver->IsShown("VideoAdLoading"));
        EXPECT_EQ(CountLines("ShowInterstitialVideoAds"), c.logLines);
        game.driver->Advance(2.1);
        EXPECT_FALSE(game.driver->IsShown("VideoAdLoading"));

        // Asking again once the placement is ready leaves exactly one entry in shown, so the
        // earlier request was not kept and replayed.
        game.videoAds().MakeReady(c.placement);
        c.request->Raise();
        EXPECT_EQ(game.videoAds().shown, std::vector<std::string>{c.placement});
    }
}

TEST(AdsVideoTest, NetworkNewsIsLoggedAndAFailedShowWarns)
{
    AdsGame game;
    game.StartWithAds();

    game.videoAds().MakeReady("video");
    EXPECT_TRUE(Log::Contains("Video ad network: video"));
    game.videoAds().ReportError("no connection");
    EXPECT_TRUE(Log::ErrorContains("Video ad network: no connection"));
    game.videoAds().StartShowing("video");
    EXPECT_TRUE(Log::ErrorContains("Video ad network: video"));

    struct Case {
        ShowResult result;
        std::string line;
        bool warns;
    };
    const Case cases[] = {
        {ShowResult::Finished, "Video ad network: video : showResult : Finished", false},
        {ShowResult::Skipped, "Video ad network: video : showResult : Skipped", false},
        {ShowResult::Failed, "Video ad network: video : showResult : Failed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The log keeps growing through the loop, so the warning is checked as a difference:
        // unchanged for Finished and Skipped, one more for Failed.
        int warnings = CountLines("The ad did not finish due to an error.");
        game.videoAds().Finish("video", c.result);
        EXPECT_EQ(CountLines(c.line), 1);
        EXPECT_EQ(CountLines("The ad did not finish due to an error."), warnings + (c.warns ? 1 : 0));
    }
}

TEST(AdsVideoTest, StandAloneRewardedVideoShowsWithoutAskingOrOverlay)
{
    AdsGame game;
    game.StartWithAds();

    // Nothing was made ready beforehand: this direct call reaches the network all the same.
    game.driver->At("Services/RewardedVideoAds").Require<RewardedVideoAds>().ShowRewardedVideo();
    EXPECT_EQ(game.videoAds().shown, std::vector<std::string>{"rewardedVideo"});
    EXPECT_FALSE(game.driver->IsShown("VideoAdLoading"));
}

TEST(AdsVideoTest, ListenersLeaveTheNetworkWithTheScene)
{
    AdsGame game;
    game.StartWithAds();
    EXPECT_EQ(game.videoAds().Listeners(), 2);

    // Only the driver and the scene go. The fake network is still reachable through game, so its
    // listener count can be read as it falls from 2 to 0.
    game.driver.reset();
    game.scene.reset();
    EXPECT_EQ(game.videoAds().Listeners(), 0);
}

}  // namespace
