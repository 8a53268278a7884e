/*
 * Checks the two ways to get lives on the energy screen: 20 coins for five, or a watched
 * advertisement for two. Start loads a stored record with a chosen cool-down, and ShowEnergy opens
 * the screen and runs one frame. An advertisement is played out in two halves: the tap raises a
 * request, which rewardedRequests counts, and the test then sets Chest::isWatchAds by hand, which
 * the screen turns into lives on its next frame. Coins, lives and the cool-down clock are read
 * back from DatabaseEntity.
 */
#include <gtest/gtest.h>

#include <map>

#include "ads/ad_service.h"
#include "data/database_entity.h"
#include "quiz_play.h"
#include "rewards/chest.h"
#include "startup_helpers.h"

namespace {

using namespace quiz_test;

const std::string kTimer = "EnergyScreeen/Card/Timer";

class EnergyScreenTest : public ::testing::Test {
protected:
    // Stored records with the cool-down lengths the tests use, made before any test's own game.
    static void SetUpTestSuite()
    {
        // The key is the cool-down in seconds, which is also written to the record's TimeValue.
        for (int coolDown : {60, 180, 600}) {
            records[coolDown] =
                startup_test::StoredRecord([coolDown](nlohmann::json& r) { r["TimeValue"] = coolDown; });
        }
    }
    // Takes 60, 180 or 600; at() throws std::out_of_range for a length that has no prepared
    // record.
    void Start(int coolDown = 180)
    {
        game.StartAtMainScreen(records.at(coolDown));
        AdService::ShowRewardedAction.Subscribe([this] { ++rewardedRequests; });
    }
    void ShowEnergy()
    {
        UIManager::Instance->EnergyScreeen->Show();
        game.driver->Step();
    }

    // Static because SetUpTestSuite fills it once, before any fixture object exists.
    static inline std::map<int, std::string> records;
    TestGame game;
    int rewardedRequests = 0;
};

TEST_F(EnergyScreenTest, TwentyCoinsBuyFiveLivesAndFewerBuyNothing)
{
    Start();
    struct Case {
        int coins;
        int coinsAfter;
        int livesAfter;
    };
    // 19 coins are one short and stay as they are; 45 coins leave 25, so one tap buys one pack
    // however many coins there are.
    for (Case c : {Case{19, 19, 0}, Case{20, 0, 5}, Case{45, 25, 5}}) {
        SCOPED_TRACE(c.coins);
        DatabaseEntity::set_coin(c.coins);
        DatabaseEntity::set_life(0);
        ShowEnergy();
        // The cases share one game, so the sound list keeps growing and is compared with its size
        // just before the tap.
        const auto sounds = game.platform.audio.effects.size();
        game.driver->Tap("EnergyScreeen/Card/Coin");
        EXPECT_EQ(DatabaseEntity::coin(), c.coinsAfter);
        EXPECT_EQ(DatabaseEntity::life(), c.livesAfter);
        EXPECT_EQ(game.platform.audio.effects.size(), sounds + (c.coins >= 20 ? 1 : 0));
        game.driver->Tap("EnergyScreeen/Card/Close");
        EXPECT_FALSE(game.driver->IsShown("EnergyScreeen"));
    }
}

TEST_F(EnergyScreenTest, TheHeadingTellsWhatThePlayerHasOnceLivesAreBought)
{
    Start();
    DatabaseEntity::set_coin(20);
    DatabaseEntity::set_life(0);
    ShowEnergy();
    EXPECT_EQ(game.driver->TextOf("EnergyScreeen/Card/Title"), "Out of lives");
    EXPECT_EQ(game.driver->TextOf("EnergyScreeen/Card/Info"), "Get lives to play on");
    game.driver->Tap("EnergyScreeen/Card/Coin");
    game.driver->Step();
    EXPECT_EQ(game.driver->TextOf("EnergyScreeen/Card/Title"), "You have 5 lives");
    EXPECT_EQ(game.driver->TextOf("EnergyScreeen/Card/Info"), "Close this to play on");
    // Written straight to the store: the heading picks it up on the next frame and uses the
    // singular for one life.
    DatabaseEntity::set_life(1);
    game.driver->Step();
    EXPECT_EQ(game.driver->TextOf("EnergyScreeen/Card/Title"), "You have 1 life");
}

TEST_F(EnergyScreenTest, AWatchedAdvertisementGivesTwoLivesAndACountedDownCoolDown)
{
    Start(60);
    DatabaseEntity::set_life(0);
    ShowEnergy();
    EXPECT_FALSE(game.driver->IsShown(kTimer));
    game.driver->Tap("EnergyScreeen/Card/Ads");
    EXPECT_EQ(rewardedRequests, 1);
    // The tap asks for the advertisement but pays nothing yet.
    EXPECT_EQ(DatabaseEntity::life(), 0);

    // Plays the part of a finished advertisement. The next frame clears the flag, adds two lives
    // and starts the 60 second clock, which has already lost its first second when it is read.
    Chest::isWatchAds = true;
    game.driver->Step();
    EXPECT_FALSE(Chest::isWatchAds);
    EXPECT_EQ(DatabaseEntity::life(), 2);
    EXPECT_EQ(game.driver->TextOf(kTimer + "/Text"), "0 : 59");
    // The offer waits out its cool-down.
    game.driver->Tap("EnergyScreeen/Card/Ads");
    EXPECT_EQ(rewardedRequests, 1);
    // From 59, another 58.5 seconds leave 1 on the clock; one more second ends the cool-down,
    // hides the timer and lets a tap ask again.
    game.driver->Advance(58.5, 0.25);
    EXPECT_EQ(game.driver->TextOf(kTimer + "/Text"), "0 : 1");
    game.driver->Advance(1.0, 0.25);
    EXPECT_FALSE(game.driver->IsShown(kTimer));
    game.driver->Tap("EnergyScreeen/Card/Ads");
    EXPECT_EQ(rewardedRequests, 2);
}

TEST_F(EnergyScreenTest, AFlagSetBeforeTheScreenOpensIsTurnedIntoLivesOnItsFirstFrame)
{
    Start(600);
    Chest::isWatchAds = true;
    // A second without the energy screen leaves the five lives alone, so the flag waits for the
    // screen. Its first frame then makes them 7 and sets the clock, where 600 seconds read 9 : 59.
    game.driver->Advance(1.0);
    EXPECT_EQ(DatabaseEntity::life(), 5);
    ShowEnergy();
    EXPECT_EQ(DatabaseEntity::life(), 7);
    EXPECT_EQ(game.driver->TextOf(kTimer + "/Text"), "9 : 59");
}

TEST_F(EnergyScreenTest, AFlagDuringTheCoolDownStillPaysAndRestartsItWithASecondCountdown)
{
    Start(60);
    DatabaseEntity::set_life(0);
    ShowEnergy();
    Chest::isWatchAds = true;
    game.driver->Step();
    // The clock stood at 59 after the paying frame, so 20 seconds bring it to 39.
    game.driver->Advance(20.0, 0.25);
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 39);
    Chest::isWatchAds = true;
    game.driver->Step();
    EXPECT_EQ(DatabaseEntity::life(), 4);
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 59);
    // Two countdowns now run on the same value: two seconds take off four, from 59 to 55.
    game.driver->Advance(2.0, 0.25);
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 55);
}

TEST_F(EnergyScreenTest, LivesBoughtOverThePlayScreenShowInItsHeader)
{
    game.data.questionBank.textLists["GeneralKnowledgeQuestion"] = TextQuestions(20);
    Start();
    DatabaseEntity::set_life(0);
    OpenLevel(game, kGeneralKnowledge);
    // With no lives left, tapping an answer brings up the energy screen.
    game.driver->Tap(Answer(kText, 1));
    ASSERT_TRUE(game.driver->IsShown("EnergyScreeen"));
    // The energy screen now covers the answer, and Tap throws for a covered node.
    EXPECT_THROW(game.driver->Tap(Answer(kText, 1)), std::runtime_error);
    game.driver->Tap("EnergyScreeen/Card/Coin");
    EXPECT_EQ(game.driver->TextOf(kLives), "5");
}

}  // namespace
