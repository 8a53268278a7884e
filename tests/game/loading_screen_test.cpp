/*
 * Checks the launch from the first network check to the main screen, and the indicator that shows
 * when the network is gone. The scripted HTTP client serves the stored record and the headless
 * device says whether a network is reachable; tests flip that answer while the game runs. A
 * successful check starts the one request for the record, and the bar then takes two seconds to
 * fill before the main screen takes over. Checks go on during play, about once a second, and drive
 * the NoConnection node.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/headless/headless_device.h"
#include "startup/internet_check.h"
#include "startup_helpers.h"

namespace {

using headless::ScriptedHttpClient;
using startup_test::LineIndex;
using startup_test::StoredRecord;

// std::stoi throws if the text does not begin with a number, so the label must hold its percentage
// whenever this is called.
int Percentage(TestGame& game) { return std::stoi(game.driver->TextOf("LoadingScreen/Percentage")); }

int LoadRequests(TestGame& game) { return game.platform.http.CountRequests("GET", game.DocumentUrl()); }

// Counts how often the game asks whether the network is reachable.
class CountingDevice : public headless::HeadlessDevice {
public:
    int checks = 0;
    // Counts the question and then answers with the inherited flag, so a test can still switch the
    // network off.
    bool IsNetworkReachable() override
    {
        ++checks;
        return reachable;
    }
};

TEST(LoadingScreenTest, AConnectedLaunchLoadsAfterTheFirstCheckAndHandsOverTwoSecondsLater)
{
    // The short level time of 10 is read back at the end, to show that the clocks run on this
    // record.
    std::string stored = StoredRecord([](nlohmann::json& record) {
        record["TimeValue"] = 60;
        record["NoOfSubLevel"][0]["LevelTimer"][0]["LevelTime"] = 10;
    });
    TestGame game;
    game.platform.http.On("GET", game.DocumentUrl(), ScriptedHttpClient::Ok(stored));
    game.Start();

    // -1 means not seen yet, for both times.
    double loadStart = -1;
    double handOver = -1;
    int lastPercentage = 0;
    bool risesSteadily = true;
    // The limit of six seconds ends the loop even if the load or the hand-over never comes; the
    // checks after it then fail.
    while (engine::GameTime::Now() < 6) {
        game.driver->Step();
        if (loadStart < 0 && LoadRequests(game) == 1) loadStart = engine::GameTime::Now();
        if (loadStart < 0) {
            EXPECT_EQ(Percentage(game), 0);
        }
        // From the hand-over on, the label is no longer read, so lastPercentage keeps the final
        // value seen on the loading screen.
        if (game.driver->IsShown("MainScreen")) {
            if (handOver < 0) handOver = engine::GameTime::Now();
            continue;
        }
        risesSteadily = risesSteadily && Percentage(game) >= lastPercentage;
        lastPercentage = Percentage(game);
    }
    // The request may not come before the first check, about a second in, and has until 2.1
    // seconds. The hand-over is measured from the request, not from the launch.
    EXPECT_GT(loadStart, 1.0);
    EXPECT_LE(loadStart, 2.1);
    EXPECT_NEAR(handOver - loadStart, 2.0, 0.05);
    EXPECT_TRUE(risesSteadily);
    EXPECT_EQ(lastPercentage, 100);
    EXPECT_FALSE(game.driver->IsShown("LoadingScreen"));
    EXPECT_EQ(LoadRequests(game), 1);

    // First look before the first check, then the look that finds a network.
    int first = LineIndex("InterNet :  False");
    EXPECT_EQ(LineIndex("InterNet :  True"), -1);
    EXPECT_GE(first, 0);
    EXPECT_GT(LineIndex("True"), first);
    // The load may begin only after a check has found the network, so its line has to come later
    // in the log.
    EXPECT_GT(LineIndex("Retrive Start"), LineIndex("True"));
    // The clocks started with the main screen, on the loaded record.
    EXPECT_LT(DatabaseEntity::Get_TimerValue(0, 0), 10);
}

TEST(LoadingScreenTest, WithoutANetworkTheBarWaitsAtZeroUntilOneAppears)
{
    TestGame game;
    game.platform.device.reachable = false;
    game.platform.http.On("GET", game.DocumentUrl(), ScriptedHttpClient::Ok("null"));
    game.Start();
    // Ten seconds is well past the time a connected launch needs, yet no request may have been
    // sent.
    game.driver->Advance(10);

    EXPECT_TRUE(game.driver->IsShown("LoadingScreen"));
    EXPECT_TRUE(game.driver->IsShown("NoConnection"));
    EXPECT_EQ(game.driver->TextOf("LoadingScreen/Percentage"), "0");
    EXPECT_EQ(LoadRequests(game), 0);
    EXPECT_FALSE(InternetCheck::isInternet);

    game.platform.device.reachable = true;
    // The first 2.1 seconds cover the next check and the request, the second 2.1 the filling of
    // the bar.
    game.driver->Advance(2.1);
    EXPECT_EQ(LoadRequests(game), 1);
    EXPECT_FALSE(game.driver->IsShown("NoConnection"));
    game.driver->Advance(2.1);
    EXPECT_TRUE(game.driver->IsShown("MainScreen"));
    EXPECT_FALSE(game.driver->IsShown("LoadingScreen"));
}

TEST(LoadingScreenTest, ConnectivityLostDuringPlayRaisesTheIndicatorWithinASecond)
{
    TestGame game;
    game.StartAtMainScreen("null");
    ASSERT_TRUE(InternetCheck::isInternet);
    game.platform.device.reachable = false;
    game.driver->Advance(1.1);
    EXPECT_FALSE(InternetCheck::isInternet);
    EXPECT_TRUE(game.driver->At("NoConnection").ActiveSelf());
    EXPECT_TRUE(game.driver->IsShown("MainScreen"));
}

TEST(LoadingScreenTest, TheIndicatorIsSeenAboveEveryScreenAfterTheHandOver)
{
    TestGame game;
    game.StartAtMainScreen("null");
    game.platform.device.reachable = false;
    game.driver->Advance(1.1);
    EXPECT_TRUE(game.driver->IsShown("NoConnection"));
    // Drawn last, so no screen covers it.
    const engine::Node& indicator = game.driver->At("NoConnection");
    // A parent without a parent is the root, so the indicator lies beside the screens and not
    // inside one; the last index among the siblings puts it on top.
    EXPECT_EQ(indicator.Parent()->Parent(), nullptr);
    EXPECT_EQ(indicator.SiblingIndex(), indicator.Parent()->ChildCount() - 1);

    game.platform.device.reachable = true;
    game.driver->Advance(1.1);
    EXPECT_FALSE(game.driver->IsShown("NoConnection"));
}

TEST(LoadingScreenTest, ReachabilityIsAskedOnceASecondAndOnceForALongFrame)
{
    TestGame game;
    CountingDevice device;
    // Put in before Start, so that the counter is there for the first check.
    game.platform.Services().device = &device;
    game.Start();

    game.driver->Advance(0.9);
    EXPECT_EQ(device.checks, 0);
    game.driver->Advance(0.2);
    EXPECT_EQ(device.checks, 1);
    // A single frame of five seconds brings one check, not five. The next one is due a full second
    // after that frame: none by 0.9 seconds, one by 1.1.
    game.driver->Step(5.0);
    EXPECT_EQ(device.checks, 2);
    game.driver->Advance(0.9);
    EXPECT_EQ(device.checks, 2);
    game.driver->Advance(0.2);
    EXPECT_EQ(device.checks, 3);
}

}  // namespace
