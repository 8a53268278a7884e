/*
 * Checks the level complete screen from the last right answer to the coins that fly when a reward
 * is claimed. FinishLevel is the shortcut: it opens a level, marks all but one of its questions as
 * done and answers the last one, so a single tap ends the level. The tests then claim the reward
 * or leave without it, and compare the texts with the values in DatabaseEntity. The coin flight is
 * tested apart from this, by starting CoinAnimation directly and counting the nodes in its layer.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "quiz_play.h"
#include "rewards/coin_animation.h"

namespace {

using namespace quiz_test;

const std::string kReward = "CompleteScreeen/Card/Reward/Value";
const std::string kClaim = "CompleteScreeen/Card/Claim";
const std::string kLevel = "CompleteScreeen/Card/Level";
const std::string kFlight = "CompleteScreeen/CoinAnimation";

class LevelCompleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The questions are put in place before the game starts. The JSON null given as the stored
        // record carries no progress.
        game.data.questionBank.textLists["GeneralKnowledgeQuestion"] = TextQuestions(40);
        game.StartAtMainScreen("null");
    }
    // Plays the level's last question: its right answer is on screen one second later.
    void FinishLevel(int level)
    {
        OpenLevel(game, kGeneralKnowledge, level);
        const int questions = DatabaseEntity::Get_NoOfLevelValue(kCategory, level);
        // For ten questions this stores 9. An ASSERT that fails further down leaves this helper
        // but not the test that called it.
        DatabaseEntity::Set_CompleteLevelValue(kCategory, level, questions - 1);
        ASSERT_TRUE(TapAnswer(game, kText, RightText(game, kText)));
        game.driver->Advance(1.0);
        ASSERT_TRUE(game.driver->IsShown("CompleteScreeen"));
    }
    // One child of the layer is not a coin, so a layer with a single child counts as 0 in flight.
    int FlyingCoins() { return game.driver->At(kFlight).ChildCount() - 1; }

    // The store calls take a category index one lower than the number OpenLevel takes.
    static constexpr int kCategory = kGeneralKnowledge - 1;
    TestGame game;
};

TEST_F(LevelCompleteTest, TheLastRightAnswerShowsTheScreenOneSecondAfterTheTap)
{
    // Four of the level's five questions are done, so the next right answer is the last.
    DatabaseEntity::Set_CompleteLevelValue(kCategory, 0, 4);
    OpenLevel(game, kGeneralKnowledge, 0);
    int interstitials = 0;
    AdService::ShowInterstitialAction.Subscribe([&interstitials] { ++interstitials; });
    ASSERT_TRUE(TapAnswer(game, kText, RightText(game, kText)));
    // The checks fall at 0.45, 0.55, 0.95 and 1.05 seconds after the tap: the advertisement is
    // asked for at about half a second and the screen comes at about one. The progress text still
    // reads 4/5 behind it.
    game.driver->Advance(0.45);
    EXPECT_EQ(interstitials, 0);
    game.driver->Advance(0.1);
    EXPECT_EQ(interstitials, 1);
    game.driver->Advance(0.4);
    EXPECT_FALSE(game.driver->IsShown("CompleteScreeen"));
    game.driver->Advance(0.1);
    EXPECT_TRUE(game.driver->IsShown("CompleteScreeen"));
    EXPECT_TRUE(game.driver->IsShown("PlayArea"));
    EXPECT_EQ(game.driver->TextOf(kProgress), "4/5");
}

TEST_F(LevelCompleteTest, ATenQuestionLevelPaysTwentyCoinsClaimedOnce)
{
    const int coins = DatabaseEntity::coin();
    // Level 2 has ten questions and pays 20, two coins a question; level 0 with its five pays 10
    // in the next test.
    FinishLevel(2);
    EXPECT_EQ(game.driver->TextOf(kReward), "20");
    game.driver->Tap(kClaim);
    EXPECT_EQ(game.driver->TextOf(kReward), "0");
    EXPECT_EQ(DatabaseEntity::coin(), coins + 20);
    EXPECT_EQ(game.driver->TextOf(kCoins), std::to_string(coins + 20));
    EXPECT_FALSE(game.driver->IsShown(kClaim));
    // The claim control is hidden after its first use, so a second tap throws and the coins stay
    // the same.
    EXPECT_THROW(game.driver->Tap(kClaim), std::runtime_error);
    EXPECT_EQ(DatabaseEntity::coin(), coins + 20);
}

TEST_F(LevelCompleteTest, FinishingTheHighestOpenLevelOpensTheNextOnceAndLeavingForfeitsAnUnclaimedReward)
{
    const int coins = DatabaseEntity::coin();
    FinishLevel(0);
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubLevelValue(kCategory), 1);
    // Leaves without claiming: the coins must be unchanged afterwards, though the next level has
    // been opened.
    game.driver->Tap(kLevel);
    EXPECT_FALSE(game.driver->IsShown("CompleteScreeen"));
    EXPECT_FALSE(game.driver->IsShown("PlayArea"));
    EXPECT_TRUE(game.driver->IsShown("SubLevelScreen"));
    EXPECT_EQ(DatabaseEntity::coin(), coins);
    // The lock clock is set and already running.
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(kCategory, 0), 179);
    game.driver->Advance(2.0);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(kCategory, 0), 177);

    // Once the clock has run down the level is replayed from the level list.
    game.driver->Advance(178.0, 0.25);
    EXPECT_TRUE(game.driver->IsShown("SubLevelScreen/List/1/replay"));
    FinishLevel(0);
    // Finishing level 0 again pays its reward a second time, but the count of completed levels
    // stays at 1.
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubLevelValue(kCategory), 1);
    EXPECT_EQ(game.driver->TextOf(kReward), "10");
}

TEST_F(LevelCompleteTest, CoinsFlyOneEveryTenthOfASecondAndLandAfterFourTenths)
{
    struct Case {
        int value;
        int launched;
    };
    UIManager::Instance->CompleteScreeen->Show();
    engine::Node& layer = game.driver->At(kFlight);
    // A value of 0 still launches one coin.
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.value);
        layer.Require<CoinAnimation>().StartCoinAnimation(c.value);
        // Counted halfway between launches, clear of the frame a coin starts or lands in.
        game.driver->Advance(0.05, 0.025);
        std::vector<int> inFlight;
        std::vector<int> expected;
        for (int tenth = 0; tenth < 8; ++tenth) {
            inFlight.push_back(FlyingCoins());
            // Coins launched so far less coins landed. For 3 coins this gives 1, 2, 3, 3, 2, 1, 0,
            // 0 and for one coin 1, 1, 1, 1, 0, 0, 0, 0, so the layer is empty again before the
            // next case starts.
            expected.push_back(std::min(tenth + 1, c.launched) - std::max(0, std::min(tenth - 3, c.launched)));
            game.driver->Advance(0.1, 0.025);
        }
        EXPECT_EQ(inFlight, expected);
    }
}

}  // namespace
