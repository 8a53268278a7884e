/*
 * Drives a headless game to its main screen and checks how the screen handles a geolocation answer
 * and its Start and Setting buttons. The region tests script the HTTP answer, step the driver
 * until it has been read, and then look at the stored region flag. The button tests tap, advance
 * the game's clock to either side of the expected switch, and check which screens are shown. Tests
 * build their own TestGame, while flag and screens are reached through DatabaseEntity and
 * UIManager.
 */
#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "data/database_entity.h"
#include "game/ui_manager.h"
#include "startup_helpers.h"

namespace {

using headless::ScriptedHttpClient;
using services::HttpResponse;

constexpr const char* kGeoRequest = "http://geo.test/json";

HttpResponse Answer(const std::string& country)
{
    return ScriptedHttpClient::Ok("{\"status\":\"success\",\"country\":\"" + country +
                                  "\",\"countryCode\":\"XX\",\"lat\":12.5,\"lon\":77.1}");
}

// The main screen after loading, with the geolocation answer already read.
void StartWithGeoAnswer(TestGame& game, const HttpResponse& answer)
{
    // Registered before the start, so the answer is in place by the time the screen asks.
    game.platform.http.On("GET", kGeoRequest, answer);
    game.StartAtMainScreen("null");
    game.driver->Step();
    game.driver->Step();
}

TEST(MainScreenTest, OnlyTheExactNameIndiaSetsTheRupeeRegion)
{
    struct Case {
        HttpResponse answer;
        bool isIndian;
    };
    const Case cases[] = {
        {Answer("India"), true}, {Answer("india"), false},  {Answer("Republic of India"), false},
        {Answer(""), false},     {Answer("Canada"), false}, {ScriptedHttpClient::Ok("{\"status\":\"success\"}"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.body);
        TestGame game;
        // Starts from the opposite of the expected flag, so a case passes only if the answer
        // changed it. The answer without a country, for instance, has to turn true into false.
        game.data.redeemSettings.IsIndian = !c.isIndian;
        StartWithGeoAnswer(game, c.answer);
        EXPECT_EQ(game.platform.http.CountRequests("GET", kGeoRequest), 1);
        EXPECT_EQ(DatabaseEntity::isIndian(), c.isIndian);
    }
}

TEST(MainScreenTest, AnAnswerThatCannotBeReadLeavesTheRegionAsItWas)
{
    // The 500 answer has a body that would set the flag if it were read, so the status must count
    // as well as the body.
    const HttpResponse answers[] = {
        ScriptedHttpClient::Ok("<html>busy</html>"),
        ScriptedHttpClient::Ok("[\"India\"]"),
        ScriptedHttpClient::Ok(""),
        ScriptedHttpClient::Status(500, "{\"country\":\"India\"}"),
        ScriptedHttpClient::NetworkError(),
    };
    for (bool isIndian : {true, false}) {
        for (const HttpResponse& answer : answers) {
            SCOPED_TRACE(answer.body + (isIndian ? " from India" : " from elsewhere"));
            TestGame game;
            game.data.redeemSettings.IsIndian = isIndian;
            StartWithGeoAnswer(game, answer);
            EXPECT_EQ(DatabaseEntity::isIndian(), isIndian);
        }
    }
}

TEST(MainScreenTest, EachShowingAsksAgainAndTheLaterAnswerDecides)
{
    TestGame game;
    int asked = 0;
    game.platform.http.On("GET", kGeoRequest,
                          [&asked](const headless::HttpRequest&) { return Answer(++asked == 1 ? "India" : "Canada"); });
    game.StartAtMainScreen("null");
    game.driver->Step();
    ASSERT_TRUE(DatabaseEntity::isIndian());

    UIManager::Instance->MainScreen->Hide();
    UIManager::Instance->MainScreen->Show();
    game.driver->Step();
    game.driver->Step();
    EXPECT_EQ(game.platform.http.CountRequests("GET", kGeoRequest), 2);
    EXPECT_FALSE(DatabaseEntity::isIndian());
}

TEST(MainScreenTest, AnAnswerArrivingAfterTheScreenClosedIsIgnored)
{
    TestGame game;
    game.data.redeemSettings.IsIndian = false;
    game.platform.http.On("GET", kGeoRequest, Answer("India"));
    game.StartAtMainScreen("null");
    // Held before the first step and released only after Hide, so the answer cannot arrive while
    // the screen is open. India would turn the preset false into true if it were still read.
    game.platform.http.Hold(true);
    game.driver->Step();
    UIManager::Instance->MainScreen->Hide();
    game.platform.http.Hold(false);
    game.driver->Advance(0.5);
    EXPECT_FALSE(DatabaseEntity::isIndian());
}

TEST(MainScreenTest, StartPressedTwiceSwitchesOnceAndAsksForTwoInterstitials)
{
    TestGame game;
    game.StartAtMainScreen("null");
    int interstitials = 0;
    AdService::ShowInterstitialAction.Subscribe([&interstitials] { ++interstitials; });
    // Taken as a baseline, so saves made during the start do not count.
    int savesBefore = game.platform.http.CountRequests("PUT", "");

    game.driver->Tap("MainScreen/Start");
    game.driver->Advance(0.2);
    game.driver->Tap("MainScreen/Start");
    EXPECT_EQ(interstitials, 2);
    EXPECT_EQ(game.platform.audio.effects.size(), 2u);
    // The main screen still shows 0.45 seconds after the first tap and is gone at 0.55. That is
    // only 0.35 seconds after the second tap, so the second tap does not restart the delay.
    game.driver->Advance(0.25);
    EXPECT_TRUE(game.driver->IsShown("MainScreen"));
    game.driver->Advance(0.1);
    EXPECT_FALSE(game.driver->IsShown("MainScreen"));
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));

    // Leaves time for a timer started by the second tap to run out; a second switch would show up
    // in the save count.
    game.driver->Advance(1);
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
    EXPECT_EQ(game.platform.http.CountRequests("PUT", "") - savesBefore, 1);  // the main screen closed once
}

TEST(MainScreenTest, SettingsOpenOverTheMainScreenAfterTheTransitionDelay)
{
    TestGame game;
    game.StartAtMainScreen("null");
    game.driver->Tap("MainScreen/Setting");
    ASSERT_EQ(game.platform.audio.effects.size(), 1u);
    EXPECT_EQ(game.platform.audio.effects[0].path, "sounds/click.wav");
    game.driver->Advance(0.4);
    EXPECT_FALSE(game.driver->IsShown("SettingScreen"));
    game.driver->Advance(0.2);
    EXPECT_TRUE(game.driver->IsShown("SettingScreen"));
    EXPECT_TRUE(game.driver->IsShown("MainScreen"));
}

}  // namespace
