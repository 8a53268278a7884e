/*
 * Checks what UIManager::Back() closes in each state, with PressEscape standing for the key. A
 * test brings the game to a state by taps or by Show(), presses once, lets the closing animation
 * run out and then looks at which screens are shown. Overlays go one at a time from the top, so
 * two presses are needed to get from the credits to the main screen or from a chest pop-up to the
 * category screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/database_entity.h"
#include "game/ui_manager.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

// Calls the manager directly instead of sending a key event. Instance is dereferenced, so a game
// must have been started first.
void PressEscape() { UIManager::Instance->Back(); }

// The back and close buttons sit inside the screens' content and cards.
TEST(EscapeTest, ClosesTheCreditsOntoTheSettingsThenTheSettingsOntoTheMainScreen)
{
    TestGame game;
    game.StartAtMainScreen();
    game.driver->Tap("MainScreen/Setting");
    game.driver->Advance(UIManager::animDuration);
    game.driver->Tap("SettingScreen/Content/Card/Credits");
    game.driver->Advance(UIManager::animDuration);
    ASSERT_TRUE(game.driver->IsShown("CreditsScreen"));

    PressEscape();
    // The extra 0.05 seconds put the check clearly after the last frame of the closing animation.
    game.driver->Advance(UIManager::animDuration + 0.05);
    EXPECT_FALSE(game.driver->IsShown("CreditsScreen"));
    EXPECT_TRUE(game.driver->IsShown("SettingScreen"));

    PressEscape();
    game.driver->Advance(UIManager::animDuration + 0.05);
    EXPECT_FALSE(game.driver->IsShown("SettingScreen"));
    EXPECT_TRUE(game.driver->IsShown("MainScreen"));
}

// Opens the category screen's chests and buys the billionaire chest, whose pop-up then shows.
void OpenAChestPopUp(TestGame& game)
{
    // The coins go into the store before the tap on the chest that spends them.
    DatabaseEntity::set_coin(1000);
    game.driver->Tap("LevelScreen/Chest");
    game.driver->Advance(UIManager::animDuration);
    game.driver->Tap("ChestScreen/Chests/Billionaire");
    game.driver->Advance(UIManager::animDuration);
}

// Returns right after the tap on play, without running a frame; a caller that needs the play area
// settled has to step the driver itself.
void OpenALevel(TestGame& game)
{
    game.driver->Tap("LevelScreen/Categories/1");
    game.driver->Advance(UIManager::animDuration);
    game.driver->Tap("SubLevelScreen/List/1/play");
}

// What one press of Escape does, from the category screen on: the back or close control of
// what lies on top is pressed, and nothing happens where that control is covered.
TEST(EscapeTest, PressesTheBackControlOfWhatLiesOnTop)
{
    // The function reach starts from the category screen and must leave the wanted state on top.
    // Paths in shownAfter have to be visible after the press and those in hiddenAfter must not be;
    // an empty list checks nothing.
    struct Case {
        const char* state;
        std::function<void(TestGame&)> reach;
        std::vector<std::string> shownAfter;
        std::vector<std::string> hiddenAfter;
    };
    // The level complete case is the one where the press changes nothing: the play area's back
    // control is covered, so both screens stay and hiddenAfter is empty. With the energy screen on
    // top, the same play area also stays, but the overlay closes.
    const Case cases[] = {
        {"category screen", [](TestGame&) {}, {"MainScreen"}, {"LevelScreen"}},
        {"level list",
         [](TestGame& game) {
             game.driver->Tap("LevelScreen/Categories/1");
             game.driver->Advance(UIManager::animDuration);
         },
         {"LevelScreen"},
         {"SubLevelScreen"}},
        {"play area", OpenALevel, {"LevelScreen"}, {"PlayArea"}},
        {"energy over the play area",
         [](TestGame& game) {
             OpenALevel(game);
             UIManager::Instance->EnergyScreeen->Show();
         },
         {"PlayArea"},
         {"EnergyScreeen"}},
        {"level complete over the play area",
         [](TestGame& game) {
             OpenALevel(game);
             UIManager::Instance->CompleteScreeen->Show();
         },
         {"PlayArea", "CompleteScreeen"},
         {}},
        {"scratch card",
         [](TestGame& game) {
             game.driver->Tap("LevelScreen/Scratch");
             game.driver->Advance(UIManager::animDuration);
         },
         {"LevelScreen"},
         {"ScratchScreen"}},
        {"shop over the category screen",
         [](TestGame& game) {
             game.driver->Tap("LevelScreen/Shop");
             game.driver->Advance(UIManager::animDuration);
         },
         {"LevelScreen"},
         {"StoreScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new game for each case keeps screens and store values of one case out of the next.
        TestGame game;
        StartAtCategoryScreen(game);
        c.reach(game);
        // Some reach functions end on a tap or on Show(), so one frame runs before the press.
        game.driver->Step();

        PressEscape();
        game.driver->Advance(UIManager::animDuration + 0.05);
        for (const std::string& path : c.shownAfter) EXPECT_TRUE(game.driver->IsShown(path)) << path;
        for (const std::string& path : c.hiddenAfter) EXPECT_FALSE(game.driver->IsShown(path)) << path;
    }
}

TEST(EscapeTest, ClosesAChestPopUpBeforeTheChestScreen)
{
    TestGame game;
    StartAtCategoryScreen(game);
    OpenAChestPopUp(game);
    // Makes sure the pop-up is really up; otherwise the first press would close the chest screen
    // itself and the checks below would mislead.
    ASSERT_TRUE(game.driver->IsShown("ChestScreen/PopUp"));

    PressEscape();
    game.driver->Advance(UIManager::animDuration);
    EXPECT_FALSE(game.driver->IsShown("ChestScreen/PopUp"));
    EXPECT_TRUE(game.driver->IsShown("ChestScreen"));

    // With the pop-up gone the same call now reaches the chest screen.
    PressEscape();
    game.driver->Advance(UIManager::animDuration);
    EXPECT_FALSE(game.driver->IsShown("ChestScreen"));
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
}

}  // namespace
