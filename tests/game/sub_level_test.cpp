/*
 * Checks the level list of a category: which controls each row shows, its progress texts and
 * clock, the ways into and out of it, and its paging. Most tests start at the category screen,
 * edit the player's record there and only then open the list, so its rows are built from the
 * edited record. Rows are numbered from 1 in node paths while levels count from 0 in the record,
 * so row r always stands for level r - 1. A level's state comes from three values: right answers,
 * highest opened level and remaining clock time.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "platform/ui/button.h"
#include "screens/paged_list.h"
#include "screens/sub_level_panel.h"
#include "screens/sub_level_screen.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

// The index of the category in the record. Its tile on the category screen is number 1, because
// tiles count from 1.
constexpr int kLogo = 0;

// The level list of the first category, the record set up on the category screen first.
template <class Setup>
void OpenLevelList(TestGame& game, Setup setup)
{
    // The start has to come first, since setup changes the record of the running game. The half
    // second after the tap covers the switch to the list.
    StartAtCategoryScreen(game);
    setup();
    game.driver->Tap("LevelScreen/Categories/1");
    game.driver->Advance(0.5);
}

// Raises the right answers to the level's full number of questions. It doesn't open the next
// level; tests do that separately through Set_CompletedSubLevelValue.
void Finish(int level)
{
    DatabaseEntity::Set_CompleteLevelValue(kLogo, level, DatabaseEntity::Get_NoOfLevelValue(kLogo, level));
}

// Joins the names of the visible controls with spaces, in the fixed order of the list. One
// comparison thus also proves that the other controls are hidden: "play" alone means the button is
// there without its PlayImg.
std::string Controls(const TestGame& game, int row)
{
    std::string shown;
    for (const char* part : {"Lock", "play", "play/PlayImg", "replay", "retry"}) {
        if (game.driver->IsShown(Row(row, part))) shown += std::string(shown.empty() ? "" : " ") + part;
    }
    return shown;
}

TEST(SubLevelTest, RowsShowTheirFiveStates)
{
    TestGame game;
    OpenLevelList(game, [] {
        Finish(0);
        Finish(1);
        DatabaseEntity::Set_TimerValue(kLogo, 1);
        DatabaseEntity::Set_CompleteLevelValue(kLogo, 2, 4);
        // The value 3 opens levels 0 to 3, which are rows 1 to 4, and so leaves row 5 as the first
        // locked one.
        DatabaseEntity::Set_CompletedSubLevelValue(kLogo, 3);
    });
    game.driver->Step();

    EXPECT_EQ(Controls(game, 1), "replay");             // finished
    EXPECT_EQ(Controls(game, 2), "play");               // waiting on its clock
    EXPECT_EQ(Controls(game, 3), "retry");              // half played
    EXPECT_EQ(Controls(game, 4), "play play/PlayImg");  // new
    EXPECT_EQ(Controls(game, 5), "Lock");               // locked
    EXPECT_FALSE(game.driver->At(Row(2, "play")).Get<ui::Button>()->interactable);
    EXPECT_TRUE(game.driver->At(Row(4, "play")).Get<ui::Button>()->interactable);
    // The clock started above stands at 180 seconds, shown as three minutes and no seconds.
    EXPECT_EQ(game.driver->TextOf(Row(2, "play/PlayTimer")), "3 : 0");
    EXPECT_EQ(game.driver->TextOf(Row(4, "play/PlayTimer")), "");
    // The driver refuses to tap a button that isn't interactable and throws instead.
    EXPECT_THROW(game.driver->Tap(Row(2, "play")), std::runtime_error);
}

TEST(SubLevelTest, AFreshCategoryOpensLevelOneOnlyAndNumbersTheRows)
{
    TestGame game;
    OpenLevelList(game, [] {});
    const int levels = DatabaseEntity::Count_NoOfLevel(kLogo);
    // With a single level the loop below would have no locked row to check.
    ASSERT_GT(levels, 1);
    ASSERT_EQ(game.driver->At("SubLevelScreen/List").ChildCount(), levels);
    EXPECT_EQ(Controls(game, 1), "play play/PlayImg");
    for (int row = 1; row <= levels; ++row) {
        EXPECT_EQ(game.driver->TextOf(Row(row, "title")), "Level " + std::to_string(row));
        if (row > 1) {
            EXPECT_EQ(Controls(game, row), "Lock") << row;
        }
    }
    EXPECT_EQ(game.driver->TextOf(Row(1, "completeText")), "Logo : 0/5");
    EXPECT_EQ(game.driver->TextOf(Row(1, "accuracyText")), "Accuracy : 0%");
}

// Three right answers out of eight are 37.5 percent, and the row must show 37. A level without
// questions has an accuracy of 0 instead of a division by zero.
TEST(SubLevelTest, ProgressIsTruncatedNotRounded)
{
    TestGame game;
    OpenLevelList(game, [] {
        DatabaseEntity::Set_CompletedSubLevelValue(kLogo, 1);
        DatabaseEntity::Set_CompleteLevelValue(kLogo, 1, 3);
    });
    // The expected texts hold only for a level of eight questions, so that is made sure of first.
    ASSERT_EQ(DatabaseEntity::Get_NoOfLevelValue(kLogo, 1), 8);
    EXPECT_EQ(game.driver->TextOf(Row(2, "completeText")), "Logo : 3/8");
    EXPECT_EQ(game.driver->TextOf(Row(2, "accuracyText")), "Accuracy : 37%");
    EXPECT_EQ(SubLevelPanel::Accuracy(0, 0), 0);
}

TEST(SubLevelTest, TheClockShowsMinutesAndSecondsUnpaddedAndThenTheReplay)
{
    TestGame game;
    // Changed before the game starts, so that the new player's record already carries the
    // 60-second clock.
    game.data.defaultRecord.TimeValue = 60;
    OpenLevelList(game, [] {
        Finish(0);
        DatabaseEntity::Set_CompletedSubLevelValue(kLogo, 1);
        DatabaseEntity::Set_TimerValue(kLogo, 0);
    });
    game.driver->Step();
    EXPECT_EQ(game.driver->TextOf(Row(1, "play/PlayTimer")), "1 : 0");

    // Takes one second off, 60 to 59, without waiting for real or game time.
    DatabaseEntity::Set_TimerUpdate(kLogo, 0);
    game.driver->Step();
    EXPECT_EQ(game.driver->TextOf(Row(1, "play/PlayTimer")), "0 : 59");
    EXPECT_EQ(Controls(game, 1), "play");

    while (DatabaseEntity::Get_TimerValue(kLogo, 0) > 0) DatabaseEntity::Set_TimerUpdate(kLogo, 0);
    // With the clock at 0 a finished level changes from the waiting play button to replay.
    game.driver->Step();
    EXPECT_EQ(Controls(game, 1), "replay");
    // 125 seconds are two minutes and five seconds; the 5 gets no leading zero.
    EXPECT_EQ(SubLevelPanel::ClockText(125), "2 : 5");
}

TEST(SubLevelTest, StartingALevelSwitchesAtOnce)
{
    TestGame game;
    OpenLevelList(game, [] {
        Finish(0);
        DatabaseEntity::Set_CompleteLevelValue(kLogo, 1, 3);
        DatabaseEntity::Set_CompletedSubLevelValue(kLogo, 2);
    });
    struct Case {
        const char* button;
        int row;
        int rightAnswersAfter;
    };
    // Each button treats earlier answers differently. A new level starts at 0, retry keeps the 3
    // already given, and replay sets the finished level back to 0. Every case uses another row, so
    // one start doesn't disturb the next.
    const Case cases[] = {
        {"play", 3, 0},
        {"retry", 2, 3},
        {"replay", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Emptied so that the click found afterwards belongs to this tap.
        game.platform.audio.effects.clear();
        game.driver->Tap(Row(c.row, c.button));
        // No time is advanced after the tap, so the switch must happen within it.
        EXPECT_FALSE(game.driver->IsShown("SubLevelScreen"));
        EXPECT_TRUE(game.driver->IsShown("PlayArea"));
        EXPECT_EQ(SubLevelScreen::selectSubLevel, c.row - 1);
        EXPECT_EQ(DatabaseEntity::Get_CompleteLevelValue(kLogo, c.row - 1), c.rightAnswersAfter);
        EXPECT_EQ(LastEffect(game), "sounds/click.wav");
        // Goes back to the list directly, without the Back button, which leads from the play area
        // to the category screen.
        UIManager::Instance->PlayArea->Hide();
        UIManager::Instance->SubLevelScreen->Show();
    }
}

TEST(SubLevelTest, BackingOutWaitsAFixedHalfSecond)
{
    TestGame game;
    OpenLevelList(game, [] {});
    // Set far above half a second to show that the wait does not follow this setting. The list
    // must still be up at 0.49 seconds and gone at 0.5.
    UIManager::animDuration = 2;
    game.driver->Tap("SubLevelScreen/Back");
    EXPECT_EQ(LastEffect(game), "sounds/click.wav");
    game.driver->Advance(0.49);
    EXPECT_TRUE(game.driver->IsShown("SubLevelScreen"));
    game.driver->Advance(0.01);
    EXPECT_FALSE(game.driver->IsShown("SubLevelScreen"));
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
}

// Leaving the list removes its rows, and the next showing builds them from the record as it is
// then. The count must equal the number of levels again, not double it, and the level finished in
// between must show replay.
TEST(SubLevelTest, RowsAreBuiltAfreshOnEveryShowing)
{
    TestGame game;
    OpenLevelList(game, [] {});
    const int levels = DatabaseEntity::Count_NoOfLevel(kLogo);
    game.driver->Tap("SubLevelScreen/Back");
    game.driver->Advance(0.5);
    EXPECT_EQ(game.driver->At("SubLevelScreen/List").ChildCount(), 0);

    Finish(0);
    DatabaseEntity::Set_CompletedSubLevelValue(kLogo, 1);
    game.driver->Tap("LevelScreen/Categories/1");
    game.driver->Advance(0.5);
    ASSERT_EQ(game.driver->At("SubLevelScreen/List").ChildCount(), levels);
    EXPECT_EQ(game.driver->TextOf(Row(1, "title")), "Level 1");
    EXPECT_EQ(Controls(game, 1), "replay");
    EXPECT_EQ(Controls(game, 2), "play play/PlayImg");
}

TEST(SubLevelTest, TheWalletMatchesTheCategoryScreen)
{
    TestGame game;
    OpenLevelList(game, [] {
        DatabaseEntity::set_coin(1000);
        DatabaseEntity::set_life(2);
    });
    EXPECT_EQ(game.driver->TextOf("SubLevelScreen/Wallet/Coins/Text"), "1000");
    EXPECT_EQ(game.driver->TextOf("SubLevelScreen/Wallet/Lives/Text"), "2");
    EXPECT_TRUE(game.driver->IsShown("SubLevelScreen/Wallet/Money"));
    // Changed while the list is open: the wallet must follow within one frame, without a new
    // showing.
    DatabaseEntity::set_coin(5);
    game.driver->Step();
    EXPECT_EQ(game.driver->TextOf("SubLevelScreen/Wallet/Coins/Text"), "5");
}

// Makes the category long enough for a second page by storing its questions three times over. Rows
// 1 to 8 fill the first page and row 9 is the first on the next.
TEST(SubLevelTest, ALongListTurnsPages)
{
    TestGame game;
    auto& bank = game.data.questionBank.textLists["GeneralKnowledgeQuestion"];
    // A real copy, because a vector must not insert a range of its own elements into itself.
    const auto first = bank;
    for (int copy = 0; copy < 2; ++copy) bank.insert(bank.end(), first.begin(), first.end());
    StartAtCategoryScreen(game);
    game.driver->Tap("LevelScreen/Categories/6");
    game.driver->Advance(0.5);
    const int levels = game.driver->At("SubLevelScreen/List").ChildCount();
    ASSERT_GT(levels, 8);
    game.driver->Step();
    game.scene->Layout();

    // Only the horizontal extent is tested, since turning the page moves rows sideways in or out
    // of the reference width.
    const auto onScreen = [&game](int row) {
        const engine::Rect r = game.driver->At(Row(row)).WorldRect();
        return r.x >= 0 && r.x + r.width <= engine::Scene::kReferenceWidth;
    };
    EXPECT_FALSE(game.driver->IsShown("SubLevelScreen/Previous"));
    EXPECT_TRUE(onScreen(8));
    EXPECT_FALSE(onScreen(9));

    game.driver->Tap("SubLevelScreen/Next");
    game.driver->Step();
    game.scene->Layout();
    EXPECT_FALSE(onScreen(8));
    EXPECT_TRUE(onScreen(9));
    EXPECT_TRUE(game.driver->IsShown("SubLevelScreen/Previous"));
}

// Back from a level skips the list it was started from and leads straight to the category screen.
TEST(SubLevelTest, BackingOutOfThePlayAreaLandsOnTheCategoryScreen)
{
    TestGame game;
    OpenLevelList(game, [] {});
    game.driver->Tap(Row(1, "play"));
    ASSERT_TRUE(game.driver->IsShown("PlayArea"));
    game.driver->Step();
    game.driver->Tap("PlayArea/Header/Back");
    EXPECT_FALSE(game.driver->IsShown("PlayArea"));
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
    EXPECT_FALSE(game.driver->IsShown("SubLevelScreen"));
}

}  // namespace
