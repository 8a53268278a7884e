/*
 * Follows advertisement requests from AdService's static actions to the primary network, and from
 * there to the video service when the primary has nothing to show. Tests play the network
 * themselves: they finish or fail a load, raise a request, report display, click or close, then
 * read the recorded loads and shows, the log and the toasts. An advertisement has to finish
 * loading before it can be shown, and a request that finds none starts a new load. Rewards are
 * seen through Chest::isWatchAds.
 */
#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads_helpers.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "rewards/chest.h"

namespace {

using ads_test::AdKind;
using ads_test::AdsGame;
using ads_test::CountLines;
using engine::Log;

TEST(AdsServiceTest, StartUpLoadsBannerInterstitialAndRewardedWithTheSetIdentifiers)
{
    AdsGame game;
    game.StartWithAds();

    EXPECT_EQ(game.ads().initializations, 1);
    EXPECT_EQ(game.ads().testDevices, std::vector<std::string>{ads_test::kTestDevice});
    EXPECT_EQ(game.ads().placements,
              (std::vector<std::string>{ads_test::kBannerId, ads_test::kInterstitialId, ads_test::kRewardedId}));
    // Loading starts for all three kinds without any request, in this order.
    EXPECT_EQ(game.ads().loads, (std::vector<AdKind>{AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo}));
    EXPECT_EQ(AdService::ShowInterstitialAction.Count(), 1);
    EXPECT_EQ(AdService::ShowRewardedAction.Count(), 1);

    EXPECT_EQ(game.ads().ShowsOf(AdKind::Banner), 0);
    // The banner needs no request: finishing its load is enough to show it, while the other two
    // kinds wait for their action.
    game.ads().FinishLoading(AdKind::Banner);
    EXPECT_EQ(game.ads().ShowsOf(AdKind::Banner), 1);
}

TEST(AdsServiceTest, LoadingOverlayCoversTheScreenForTwoSecondsOfEachRequest)
{
    AdsGame game;
    game.StartWithAds();

    AdService::ShowInterstitialAction.Raise();
    EXPECT_TRUE(game.driver->IsShown("AdLoading"));
    // Nothing has loaded in this test, so the card comes from the request itself. It is checked at
    // 1.9 seconds, still up, and at 2.1, gone.
    game.driver->Advance(1.9);
    EXPECT_TRUE(game.driver->IsShown("AdLoading"));
    game.driver->Advance(0.2);
    EXPECT_FALSE(game.driver->IsShown("AdLoading"));
}

TEST(AdsServiceTest, FirstInterstitialIsThePrimaryOnesTheNextFallsBackAndReloads)
{
    AdsGame game;
    game.StartWithAds();
    game.LoadBoth();

    AdService::ShowInterstitialAction.Raise();
    EXPECT_EQ(game.ads().ShowsOf(AdKind::Interstitial), 1);
    EXPECT_EQ(CountLines("ShowInterstitialVideoAds"), 0);
    // The network's reports are played by hand: the advertisement comes on screen, then closes,
    // which disposes of it.
    game.ads().Display(AdKind::Interstitial);
    game.ads().Close(AdKind::Interstitial);
    EXPECT_EQ(game.ads().LiveAds(AdKind::Interstitial), 0);  // disposed on close, not reloaded
    EXPECT_EQ(game.ads().LoadsOf(AdKind::Interstitial), 1);

    AdService::ShowInterstitialAction.Raise();
    // The show count staying at 1 and the new log line together prove that this request went to
    // the video service. It also starts the load that closing had not, so the loads go from 1 to
    // 2.
    EXPECT_EQ(game.ads().ShowsOf(AdKind::Interstitial), 1);
    EXPECT_EQ(CountLines("ShowInterstitialVideoAds"), 1);
    EXPECT_TRUE(game.driver->IsShown("VideoAdLoading"));
    EXPECT_EQ(game.ads().LoadsOf(AdKind::Interstitial), 2);
}

TEST(AdsServiceTest, ShowingOneKindLeavesTheOtherToTheVideoServiceUntilSomethingLoads)
{
    AdsGame game;
    game.StartWithAds();
    game.LoadBoth();

    AdService::ShowInterstitialAction.Raise();
    AdService::ShowRewardedAction.Raise();  // the one flag was cleared by the interstitial
    // The rewarded video had loaded, but readiness is one flag shared by both kinds and the
    // interstitial used it up. The request is therefore answered as if there were none: a toast
    // and a second load.
    EXPECT_EQ(game.ads().ShowsOf(AdKind::RewardedVideo), 0);
    EXPECT_EQ(game.ads().LoadsOf(AdKind::RewardedVideo), 2);
    EXPECT_EQ(game.platform.toast.shown, std::vector<std::string>{AdService::NoRewardedVideoMessage});

    // Any finished load sets the shared flag again, so the next rewarded request is served.
    game.ads().FinishLoading(AdKind::RewardedVideo);
    AdService::ShowRewardedAction.Raise();
    EXPECT_EQ(game.ads().ShowsOf(AdKind::RewardedVideo), 1);
}

TEST(AdsServiceTest, ALoadedRewardedVideoDoesNotStandInForAMissingInterstitial)
{
    AdsGame game;
    game.StartWithAds();
    game.ads().FinishLoading(AdKind::RewardedVideo);

    // The shared flag is set by the rewarded video, yet no interstitial is loaded, so the request
    // must look at its own kind too. It falls back and reloads, and leaves the flag set for the
    // rewarded request below.
    AdService::ShowInterstitialAction.Raise();
    EXPECT_EQ(CountLines("ShowInterstitialVideoAds"), 1);
    EXPECT_EQ(game.ads().LoadsOf(AdKind::Interstitial), 2);
    // The rewarded video is still there to be shown.
    AdService::ShowRewardedAction.Raise();
    EXPECT_EQ(game.ads().ShowsOf(AdKind::RewardedVideo), 1);
}

TEST(AdsServiceTest, RewardIsGrantedOnceTheVideoIsOnScreenEvenIfClosedAtOnce)
{
    AdsGame game;
    game.StartWithAds();
    game.LoadBoth();

    AdService::ShowRewardedAction.Raise();
    EXPECT_FALSE(Chest::isWatchAds);  // shown, not yet on screen
    // The grant hangs on this report of being on screen, not on the request before it or the close
    // after it.
    game.ads().Display(AdKind::RewardedVideo);
    EXPECT_TRUE(Chest::isWatchAds);
    game.ads().Close(AdKind::RewardedVideo);
    EXPECT_TRUE(Chest::isWatchAds);
    EXPECT_TRUE(Log::Contains("RewardedVideo ad logged impression."));
    EXPECT_TRUE(Log::Contains("Rewarded video ad did close."));

    // A claimed reward is not paid a second time by the same video.
    Chest::isWatchAds = false;
    // The video was disposed of when it closed, so the report finds no advertisement and returns
    // false.
    EXPECT_FALSE(game.ads().Display(AdKind::RewardedVideo));
    EXPECT_FALSE(Chest::isWatchAds);
}

TEST(AdsServiceTest, RewardedRequestWithNoRewardedVideoSaysSoPlaysNothingAndReloads)
{
    AdsGame game;
    game.StartWithAds();
    game.videoAds().MakeReady("rewardedVideo");  // a video that would pay nothing

    AdService::ShowRewardedAction.Raise();
    // The video service has something ready but is not asked, because its video would end without
    // a reward; the user gets the toast instead and no loading card appears.
    EXPECT_TRUE(game.videoAds().shown.empty());
    EXPECT_FALSE(game.driver->IsShown("AdLoading"));
    EXPECT_FALSE(game.driver->IsShown("VideoAdLoading"));
    EXPECT_EQ(game.platform.toast.shown, std::vector<std::string>{AdService::NoRewardedVideoMessage});
    EXPECT_FALSE(Chest::isWatchAds);
    EXPECT_EQ(game.ads().LoadsOf(AdKind::RewardedVideo), 2);

    game.ads().FinishLoading(AdKind::RewardedVideo);
    AdService::ShowRewardedAction.Raise();
    EXPECT_EQ(game.ads().ShowsOf(AdKind::RewardedVideo), 1);
    EXPECT_TRUE(game.driver->IsShown("AdLoading"));
}

TEST(AdsServiceTest, FailedLoadIsLoggedNotRetriedAndReloadedByTheNextRequest)
{
    struct Case {
        AdKind kind;
        // A pointer to the static action, so that both kinds can run through the same steps below.
        const engine::Action<>* request;
        std::string failure;
        std::string fallbackPlacement;
        std::vector<std::string> fallbackShown;  // a rewarded request plays nothing that pays nothing
    };
    const Case cases[] = {
        {AdKind::Interstitial,
         &AdService::ShowInterstitialAction,
         "Interstitial ad failed to load with error: No fill",
         "video",
         {"video"}},
        {AdKind::RewardedVideo,
         &AdService::ShowRewardedAction,
         "RewardedVideo ad failed to load with error: No fill",
         "rewardedVideo",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        // A fresh game for each case, so the load and show counts start from nothing.
        AdsGame game;
        game.StartWithAds();
        game.videoAds().MakeReady(c.fallbackPlacement);

        game.ads().FailLoading(c.kind, "No fill");
        EXPECT_TRUE(Log::Contains(c.failure));
        // Five seconds pass without a retry: the count stays at the one load made at start, and it
        // takes the next request to bring it to 2.
        game.driver->Advance(5);
        EXPECT_EQ(game.ads().LoadsOf(c.kind), 1);

        c.request->Raise();
        EXPECT_EQ(game.ads().ShowsOf(c.kind), 0);
        // With both placements ready in the video service, the interstitial request plays its
        // fallback, while the rewarded one leaves the list empty.
        EXPECT_EQ(game.videoAds().shown, c.fallbackShown);
        EXPECT_EQ(game.ads().LoadsOf(c.kind), 2);

        // The fresh load is served by the primary network again.
        game.ads().FinishLoading(c.kind);
        c.request->Raise();
        EXPECT_EQ(game.ads().ShowsOf(c.kind), 1);
    }
}

TEST(AdsServiceTest, EachNetworkReportIsLoggedWithItsLine)
{
    struct Case {
        AdKind kind;
        // A pointer to the network's member function that plays the report; it returns whether the
        // report found an advertisement to go to.
        bool (headless::ScriptedAdNetwork::*report)(AdKind);
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {AdKind::Interstitial, &headless::ScriptedAdNetwork::Display, {"Interstitial ad logged impression."}},
        {AdKind::Interstitial, &headless::ScriptedAdNetwork::Click, {"Interstitial ad clicked."}},
        {AdKind::Interstitial, &headless::ScriptedAdNetwork::Close, {"Interstitial ad did close."}},
        {AdKind::Interstitial,
         &headless::ScriptedAdNetwork::DestroyActivity,
         {"Interstitial activity destroyed without being closed first.", "Game should resume."}},
        {AdKind::RewardedVideo, &headless::ScriptedAdNetwork::Click, {"RewardedVideo ad clicked."}},
        {AdKind::RewardedVideo,
         &headless::ScriptedAdNetwork::DestroyActivity,
         {"Rewarded video activity destroyed without being closed first.",
          "Game should resume. User should not get a reward."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        AdsGame game;
        game.StartWithAds();
        game.LoadBoth();
        EXPECT_TRUE(Log::Contains("Interstitial ad loaded."));
        EXPECT_TRUE(Log::Contains("RewardedVideo ad loaded."));
        (c.kind == AdKind::Interstitial ? AdService::ShowInterstitialAction : AdService::ShowRewardedAction).Raise();

        // Marks where the log stands after loading and showing, so that the comparison below sees
        // exactly the lines this one report wrote, in order and with nothing extra.
        std::size_t before = Log::Lines().size();
        ASSERT_TRUE((game.ads().*c.report)(c.kind));
        std::vector<std::string> written(Log::Lines().begin() + static_cast<long>(before), Log::Lines().end());
        EXPECT_EQ(written, c.lines);
    }
}

TEST(AdsServiceTest, ClosedInterstitialsActivityEndsQuietly)
{
    AdsGame game;
    game.StartWithAds();
    game.LoadBoth();
    AdService::ShowInterstitialAction.Raise();

    // Without this close, the destroyed activity would be logged as never closed, as the table in
    // the test above expects. Closing disposes of the advertisement first, so the later report has
    // nowhere to go.
    game.ads().Close(AdKind::Interstitial);
    game.ads().DestroyActivity(AdKind::Interstitial);  // disposed: nothing reaches the service
    EXPECT_FALSE(Log::Contains("Interstitial activity destroyed without being closed first."));
}

TEST(AdsServiceTest, StartButtonShowsTheInterstitialWhileTheCategoryScreenOpensBeneath)
{
    AdsGame game;
    game.StartWithAdsAtMainScreen();
    game.LoadBoth();

    // One tap does both: it raises the interstitial request and starts the change to the category
    // screen.
    game.driver->Tap("MainScreen/Start");
    EXPECT_EQ(game.ads().ShowsOf(AdKind::Interstitial), 1);
    EXPECT_TRUE(game.driver->IsShown("AdLoading"));
    // The screen change is over here but the loading card's two seconds are not; the further 2
    // seconds below carry it past its end.
    game.driver->Advance(UIManager::animDuration + 0.1);
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
    EXPECT_TRUE(game.driver->IsShown("AdLoading"));
    game.driver->Advance(2);
    EXPECT_FALSE(game.driver->IsShown("AdLoading"));
}

TEST(AdsServiceTest, WithoutAnOverlayEachRequestLogsTheFailureAndGoesOn)
{
    ads_test::BareAdsScene bare;
    // Builds the services without any overlay nodes, so each attempt to show a loading card fails
    // and logs an error, while the request itself carries on.
    AdsServicesLayout::Build(bare.services);
    bare.Load();
    bare.platform.ads.FinishLoading(AdKind::Interstitial);

    AdService::ShowInterstitialAction.Raise();
    EXPECT_TRUE(Log::ErrorContains("Dummy AdsIsLoadRunning : "));
    EXPECT_EQ(bare.platform.ads.ShowsOf(AdKind::Interstitial), 1);

    AdService::ShowInterstitialAction.Raise();  // nothing loaded: the video service, also without overlay
    const auto& errors = Log::ErrorLines();
    // One error came from the first request. The second adds two, one from the ad service and one
    // from the video service it falls back to, which makes 3. The lines are matched by their
    // beginning because more text may follow it.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) { return line.starts_with("Dummy AdsIsLoadRunning : "); }),
              3);
    AdService::ShowRewardedAction.Raise();
    // The rewarded request still reaches its reload, although the overlay is missing here too.
    EXPECT_EQ(bare.platform.ads.LoadsOf(AdKind::RewardedVideo), 2);
}

TEST(AdsServiceTest, WithoutAVideoServiceTheFallbackReachesNoOneAndTheReloadStillStarts)
{
    ads_test::BareAdsScene bare;
    // With no layout to wire it up, the network is set by hand, and before Load, because the
    // service starts its first loads when it starts.
    bare.services.AddChild("AdService").Add<AdService>().network = &bare.platform.ads;
    bare.Load();

    AdService::ShowInterstitialAction.Raise();
    // The video service would have written this line, so a count of 0 shows that nobody was
    // listening. The reload does not depend on the fallback being heard.
    EXPECT_EQ(CountLines("ShowInterstitialVideoAds"), 0);
    EXPECT_EQ(bare.platform.ads.LoadsOf(AdKind::Interstitial), 2);
}

}  // namespace
