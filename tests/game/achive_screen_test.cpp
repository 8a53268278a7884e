/*
 * Drives the medal screen of the whole game through the headless driver and checks its counts, its
 * pop-up and what is saved on closing. The fixture sets the medal steps and the right answers of
 * five categories, then opens the screen from the category screen. Counts are worked out when the
 * screen is shown, so a test that changes an answer count has to close and reopen the screen to
 * see the effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/database.h"
#include "data/database_entity.h"
#include "data/record/record_json.h"
#include "platform/ui/button.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

constexpr const char* kPopUp = "AchiveScreen/PopUp";

std::string Medal(int category, const char* tier)
{
    return "AchiveScreen/List/" + std::to_string(category) + "/Medals/" + tier;
}

class AchiveScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Steps 10, 20 and 30: a full cycle is 60 right answers.
        game.data.defaultRecord.achivePercentage = {10, 20, 30};
        StartAtCategoryScreen(game);
        // These have to be in place before Open, since the labels are filled in at the moment the
        // screen shows.
        for (const auto& [category, right] : kRightAnswers)
            DatabaseEntity::Set_CompletedSubQuestionValue(category, right);
        Open();
    }
    void Open()
    {
        game.driver->Tap("LevelScreen/Achieve");
        game.driver->Advance(UIManager::animDuration);
        // A failed ASSERT leaves just this function: called from SetUp it also keeps the test body
        // from running, but after a call from within a test the body goes on.
        ASSERT_TRUE(game.driver->IsShown("AchiveScreen"));
    }
    bool Enabled(const std::string& path) { return game.driver->At(path).Require<ui::Button>().interactable; }
    std::string Total() { return "/" + std::to_string(DatabaseEntity::Get_TotleAchive()); }

    // Pairs of category and right answers, chosen around the cycle of 60: none, one short of it,
    // exactly one, one and 15 over, and the first step of 10 alone.
    static constexpr std::pair<int, int> kRightAnswers[] = {{0, 0}, {1, 59}, {2, 60}, {3, 75}, {14, 10}};
    TestGame game;
};

TEST_F(AchiveScreenTest, MedalLabelsCountEachCycleAndOnlyEarnedMedalsCanBePressed)
{
    struct Case {
        int category;
        int bronze, silver, gold;
    };
    // With 59 answers bronze and silver are earned but gold still lacks one. With 75, one full
    // cycle gives a medal of each kind and the 15 left over reach the bronze step again, but not
    // silver, hence 2, 1, 1.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 1, 1, 1}, {3, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        const std::pair<const char*, int> medals[] = {{"Bronze", c.bronze}, {"Silver", c.silver}, {"Gold", c.gold}};
        for (const auto& [tier, count] : medals) {
            SCOPED_TRACE(tier);
            EXPECT_EQ(game.driver->TextOf(Medal(c.category, tier) + "/Count"), std::to_string(count) + Total());
            EXPECT_EQ(Enabled(Medal(c.category, tier)), count > 0);
        }
    }
    EXPECT_THROW(game.driver->Tap(Medal(0, "Bronze")), std::runtime_error);
    EXPECT_THROW(game.driver->Tap(Medal(1, "Gold")), std::runtime_error);
    EXPECT_FALSE(game.driver->IsShown(kPopUp));
}

TEST_F(AchiveScreenTest, PopUpSaysWhatTheMedalStandsForAndClaimOnlyClosesIt)
{
    struct Case {
        int category;
        const char* tier;
        std::string line;
    };
    // The number in the line is the medal count times its step: two bronzes of 10 make 20, one
    // silver 20, one gold 30. The names are numbered one higher than the categories, so category 3
    // takes name 4.
    const Case cases[] = {
        {3, "Bronze", "Complete 20 " + Database::GetName(4)},
        {3, "Silver", "Complete 20 " + Database::GetName(4)},
        {3, "Gold", "Complete 30 " + Database::GetName(4)},
        {14, "Bronze", "Complete 10 Activity"},  // the category the catalogue leaves unnamed
    };
    const int coins = DatabaseEntity::coin(), lives = DatabaseEntity::life(), hints = DatabaseEntity::hint();
    for (const Case& c : cases) {
        SCOPED_TRACE(Medal(c.category, c.tier));
        game.driver->Tap(Medal(c.category, c.tier));
        ASSERT_TRUE(game.driver->IsShown(kPopUp));  // at once, no wait
        EXPECT_EQ(game.driver->TextOf(std::string(kPopUp) + "/Card/Description"), c.line);

        game.driver->Tap(std::string(kPopUp) + "/Card/Claim");
        EXPECT_TRUE(game.driver->IsShown(kPopUp));
        game.driver->Advance(UIManager::animDuration);
        EXPECT_FALSE(game.driver->IsShown(kPopUp));
    }
    EXPECT_EQ(DatabaseEntity::coin(), coins);
    EXPECT_EQ(DatabaseEntity::life(), lives);
    EXPECT_EQ(DatabaseEntity::hint(), hints);
}

TEST_F(AchiveScreenTest, CountsAreWorkedOutAgainOnEachShowingAndSavedOnClosing)
{
    DatabaseEntity::Set_CompletedSubQuestionValue(0, 25);
    EXPECT_EQ(game.driver->TextOf(Medal(0, "Bronze") + "/Count"), "0" + Total());  // not while shown

    DBEntity saved = RecordSavedOnClosing(game, "AchiveScreen/Close");
    EXPECT_FALSE(game.driver->IsShown("AchiveScreen"));
    // The saved lists are indexed by category: category 3 holds the two bronzes of its 75 answers,
    // category 2 the gold of its 60.
    EXPECT_EQ(saved.achiveValue->bronzeAchive[3], 2);
    EXPECT_EQ(saved.achiveValue->goldAchive[2], 1);

    Open();
    // The 25 answers set above are enough for bronze and silver, and far from the 60 that gold
    // takes.
    EXPECT_EQ(game.driver->TextOf(Medal(0, "Bronze") + "/Count"), "1" + Total());
    EXPECT_EQ(game.driver->TextOf(Medal(0, "Silver") + "/Count"), "1" + Total());
    EXPECT_TRUE(Enabled(Medal(0, "Silver")));
    EXPECT_FALSE(Enabled(Medal(0, "Gold")));
}

}  // namespace
