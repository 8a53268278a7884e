/*
 * Walks from the settings to the credits by taps on node paths, then checks the texts, the page
 * turning and the way back. The tests start through OpenCreditsFromSettings, which waits out both
 * opening animations, and read the page state from the PagedList component that Pages finds on the
 * list node. Page numbers count from 0, while the row names built by Row count from 1.
 */
#include <gtest/gtest.h>

#include "screens/paged_list.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

constexpr const char* kList = "CreditsScreen/Content/List";

void OpenCreditsFromSettings(TestGame& game)
{
    game.StartAtMainScreen();
    game.driver->Tap("MainScreen/Setting");
    game.driver->Advance(UIManager::animDuration);
    game.driver->Tap("SettingScreen/Content/Card/Credits");
    EXPECT_EQ(LastEffect(game), "sounds/click.wav");
    game.driver->Advance(UIManager::animDuration);
    // The page turners follow the list from its first frame on.
    game.driver->Step();
}

PagedList& Pages(TestGame& game) { return game.driver->At(kList).Require<PagedList>(); }

// Index 0 with the field Work gives CreditsScreen/Content/List/Credit1/Work.
std::string Row(std::size_t index, const char* field)
{
    return std::string(kList) + "/Credit" + std::to_string(index + 1) + "/" + field;
}

TEST(CreditsScreenTest, OpensAboveTheSettingsWithEveryShippedCredit)
{
    TestGame game;
    OpenCreditsFromSettings(game);

    EXPECT_TRUE(game.driver->IsShown("CreditsScreen"));
    EXPECT_TRUE(game.driver->IsShown("SettingScreen"));
    // With no credits the loop below would compare nothing and the test would still pass.
    ASSERT_FALSE(game.data.credits.empty());
    for (std::size_t i = 0; i < game.data.credits.size(); ++i) {
        SCOPED_TRACE(game.data.credits[i].Work);
        EXPECT_EQ(game.driver->TextOf(Row(i, "Work")), game.data.credits[i].Work);
        EXPECT_EQ(game.driver->TextOf(Row(i, "Licence")), game.data.credits[i].Licence);
        EXPECT_EQ(game.driver->TextOf(Row(i, "Details")), game.data.credits[i].Details);
    }
}

TEST(CreditsScreenTest, PagesTurnBothWaysAndStopAtTheEnds)
{
    TestGame game;
    OpenCreditsFromSettings(game);
    PagedList& pages = Pages(game);
    // A single page would leave nothing to turn, and the page expected at the end, PageCount() -
    // 2, would be -1.
    ASSERT_GT(pages.PageCount(), 1) << "the shipped credits fill more than one page";
    EXPECT_FALSE(game.driver->IsShown("CreditsScreen/Content/Previous"));

    for (int page = 1; page < pages.PageCount(); ++page) {
        game.driver->Tap("CreditsScreen/Content/Next");
        game.driver->Step();
        EXPECT_EQ(pages.Page(), page);
    }
    EXPECT_FALSE(game.driver->IsShown("CreditsScreen/Content/Next"));
    EXPECT_TRUE(game.driver->IsShown("CreditsScreen/Content/Previous"));

    game.driver->Tap("CreditsScreen/Content/Previous");
    game.driver->Step();
    // The loop stopped on page PageCount() - 1, so one turn back gives PageCount() - 2: page 1 of
    // pages 0 to 2.
    EXPECT_EQ(pages.Page(), pages.PageCount() - 2);
}

TEST(CreditsScreenTest, BackClosesOntoTheSettingsAndReopensAtTheFirstPage)
{
    TestGame game;
    OpenCreditsFromSettings(game);
    // Leaves page 0 first, so that finding page 0 after reopening shows a reset.
    game.driver->Tap("CreditsScreen/Content/Next");

    game.driver->Tap("CreditsScreen/Content/Back");
    // Stops 0.02 seconds short of the animation's end, when the screen must still be seen; the
    // 0.05 that follows carries it past the end.
    game.driver->Advance(UIManager::animDuration - 0.02);
    EXPECT_TRUE(game.driver->IsShown("CreditsScreen"));
    game.driver->Advance(0.05);
    EXPECT_FALSE(game.driver->IsShown("CreditsScreen"));
    EXPECT_TRUE(game.driver->IsShown("SettingScreen"));

    game.driver->Tap("SettingScreen/Content/Card/Credits");
    game.driver->Advance(UIManager::animDuration);
    EXPECT_EQ(Pages(game).Page(), 0);
}

}  // namespace
