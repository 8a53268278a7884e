/*
 * Presses buttons on and around the category screen and checks what switches, when, and what is
 * raised or saved on the way. The ad request and the click sound belong to the press itself, while
 * the target screen appears after the animation wait. Saving is observed by counting PUT requests
 * before and after a screen is hidden. Time moves only through the driver, so the tests can stop
 * just before and just at the end of a wait.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "screens/sub_level_screen.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

TEST(ScreensTransitionsTest, CategoryScreenButtonsSwitchAfterTheWait)
{
    struct Case {
        const char* button;
        const char* target;
        bool interstitial;
        // True for a target that opens over the category screen, false for one that replaces it.
        bool keepsCategoryScreen;
    };
    const Case cases[] = {
        {"LevelScreen/Shop", "StoreScreen", false, true},
        {"LevelScreen/Scratch", "ScratchScreen", true, false},
        {"LevelScreen/Chest", "ChestScreen", true, true},
        {"LevelScreen/Achieve", "AchiveScreen", true, true},
        {"LevelScreen/Setting", "SettingScreen", false, true},
        {"LevelScreen/Back", "MainScreen", false, false},
        {"LevelScreen/Categories/3", "SubLevelScreen", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new game for each case, so a screen opened by one cannot satisfy the next.
        TestGame game;
        StartAtCategoryScreen(game);
        // Subscribed once the category screen is up, so requests raised on the way there are not
        // counted.
        int& interstitials = CountInterstitials();
        game.platform.audio.effects.clear();

        game.driver->Tap(c.button);
        EXPECT_EQ(interstitials, c.interstitial ? 1 : 0);
        EXPECT_EQ(LastEffect(game), "sounds/click.wav");
        // 0.49 + 0.01 makes the wait of 0.5 seconds. Until it ends the old screen stays and the
        // target is hidden.
        game.driver->Advance(0.49);
        EXPECT_FALSE(game.driver->IsShown(c.target));
        EXPECT_TRUE(game.driver->IsShown("LevelScreen"));

        game.driver->Advance(0.01);
        EXPECT_TRUE(game.driver->IsShown(c.target));
        EXPECT_EQ(game.driver->IsShown("LevelScreen"), c.keepsCategoryScreen);
    }
}

// Category 2 is pressed at 0 and category 5 at 0.2. The first wait ends at 0.5 and opens the list,
// which by then follows the later choice.
TEST(ScreensTransitionsTest, TwoCategoryPressesWithinTheWaitOpenTheLastOnesList)
{
    TestGame game;
    StartAtCategoryScreen(game);
    int& interstitials = CountInterstitials();

    game.driver->Tap("LevelScreen/Categories/2");
    game.driver->Advance(0.2);
    game.driver->Tap("LevelScreen/Categories/5");
    game.driver->Advance(0.3);

    EXPECT_EQ(interstitials, 2);
    // The stored index counts from zero, so category 5 is 4.
    EXPECT_EQ(SubLevelScreen::selectMainLevel, 4);
    ASSERT_TRUE(game.driver->IsShown("SubLevelScreen"));
    EXPECT_FALSE(game.driver->IsShown("LevelScreen"));
    // With start position 0, rfind can match at the front alone, which makes this a test of the
    // prefix.
    EXPECT_EQ(game.driver->TextOf(Row(1, "completeText")).rfind("Fruit and World : ", 0), 0u);
    EXPECT_EQ(game.driver->At(Row(1, "logo")).Get<ui::Image>()->sprite, "ui/SubLevelScreen/5.png");

    // The second press's switch, had it survived the first, would rebuild the list now.
    const int rows = game.driver->At("SubLevelScreen/List").ChildCount();
    // The second press's own wait would end at 0.2 + 0.5 = 0.7, and this runs on to 1.0.
    game.driver->Advance(0.5);
    EXPECT_EQ(game.driver->At("SubLevelScreen/List").ChildCount(), rows);
    EXPECT_TRUE(game.driver->IsShown("SubLevelScreen"));
}

TEST(ScreensTransitionsTest, TheWaitIsReadWhenTheRoutineStarts)
{
    TestGame game;
    StartAtCategoryScreen(game);
    // The tap happens while the wait is 1.0. Lowering it to 0.1 afterwards must not shorten the
    // running routine, so the chest is hidden at 0.9 and shown at 1.0.
    UIManager::animDuration = 1.0f;
    game.driver->Tap("LevelScreen/Chest");
    UIManager::animDuration = 0.1f;
    game.driver->Advance(0.9);
    EXPECT_FALSE(game.driver->IsShown("ChestScreen"));
    game.driver->Advance(0.1);
    EXPECT_TRUE(game.driver->IsShown("ChestScreen"));
}

TEST(ScreensTransitionsTest, AnInterstitialNobodyServesStillSwitches)
{
    TestGame game;
    StartAtCategoryScreen(game);
    // With no handler left, raising the request calls nobody, and the switch must not depend on an
    // answer.
    AdService::ShowInterstitialAction.Clear();
    game.driver->Tap("LevelScreen/Scratch");
    game.driver->Advance(0.5);
    EXPECT_TRUE(game.driver->IsShown("ScratchScreen"));
    EXPECT_FALSE(game.driver->IsShown("LevelScreen"));
}

TEST(ScreensTransitionsTest, HidingTheCategoryScreenOrTheLevelListSavesTheRecord)
{
    TestGame game;
    StartAtCategoryScreen(game);
    // Gives earlier uploads time to finish, so growth after this point comes from the hiding.
    game.driver->Advance(1);
    const int before = PutCount(game);

    game.driver->Tap("LevelScreen/Categories/1");
    game.driver->Advance(0.5);
    game.driver->Advance(1);
    const int afterCategoryScreen = PutCount(game);
    EXPECT_GT(afterCategoryScreen, before);

    game.driver->Tap("SubLevelScreen/Back");
    game.driver->Advance(0.5);
    game.driver->Advance(1);
    EXPECT_GT(PutCount(game), afterCategoryScreen);
    EXPECT_FALSE(engine::Log::ErrorContains("Upload Error"));
}

TEST(ScreensTransitionsTest, ClosingAnOverlaySavesAndLeavesTheCategoryScreenShown)
{
    struct Case {
        const char* open;
        const char* overlay;
        const char* close;
    };
    const Case cases[] = {
        {"LevelScreen/Shop", "StoreScreen", "StoreScreen/Content/Card/Close"},
        {"LevelScreen/Setting", "SettingScreen", "SettingScreen/Content/Card/Close"},
        {"LevelScreen/Chest", "ChestScreen", "ChestScreen/Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay);
        TestGame game;
        StartAtCategoryScreen(game);
        game.driver->Tap(c.open);
        game.driver->Advance(0.5);
        ASSERT_TRUE(game.driver->IsShown(c.overlay));
        game.driver->Advance(1);
        // Counted after the overlay is open, so a save made on opening cannot pass for the one on
        // closing.
        const int saves = PutCount(game);

        game.driver->Tap(c.close);
        game.driver->Advance(0.5);
        game.driver->Advance(1);
        EXPECT_FALSE(game.driver->IsShown(c.overlay));
        EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
        EXPECT_GT(PutCount(game), saves);
    }
}

// Interstitial and AltInterstitial raise the same channel, so its two handlers run twice in the
// order they subscribed, giving "ab" and "ab". Rewarded has a channel of its own and adds the "r".
TEST(ScreensTransitionsTest, AdChannelsCallEveryHandlerInOrderOnEachRaise)
{
    TestGame game;
    game.Start();
    std::string calls;
    AdService::ShowInterstitialAction.Subscribe([&calls] { calls += "a"; });
    AdService::ShowInterstitialAction.Subscribe([&calls] { calls += "b"; });
    AdService::ShowRewardedAction.Subscribe([&calls] { calls += "r"; });
    UIManager::Instance->Interstitial();
    UIManager::Instance->AltInterstitial();
    UIManager::Instance->Rewarded();
    EXPECT_EQ(calls, "ababr");
}

}  // namespace
