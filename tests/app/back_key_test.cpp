/*
 * Checks that the back key closes one screen at a time: the credits are opened through the
 * settings by taps, then back is pressed twice. Time is advanced after each step, since screens
 * change over an animation.
 */
#include <gtest/gtest.h>

#include "app/back_key.h"
#include "game/ui_manager.h"
#include "test_game.h"

namespace {

// The back and close buttons sit inside the screens' content and cards.
TEST(BackKeyTest, ClosesTheCreditsOntoTheSettingsThenTheSettingsOntoTheMainScreen)
{
    TestGame game;
    game.StartAtMainScreen();
    game.driver->Tap("MainScreen/Setting");
    game.driver->Advance(UIManager::animDuration);
    game.driver->Tap("SettingScreen/Content/Card/Credits");
    game.driver->Advance(UIManager::animDuration);
    ASSERT_TRUE(game.driver->IsShown("CreditsScreen"));

    app::BackKey::Press(*game.scene);
    // Runs a little past the animation's length, so the closing screen is hidden by the time it is
    // asked about.
    game.driver->Advance(UIManager::animDuration + 0.05);
    EXPECT_FALSE(game.driver->IsShown("CreditsScreen"));
    EXPECT_TRUE(game.driver->IsShown("SettingScreen"));

    app::BackKey::Press(*game.scene);
    game.driver->Advance(UIManager::animDuration + 0.05);
    EXPECT_FALSE(game.driver->IsShown("SettingScreen"));
    EXPECT_TRUE(game.driver->IsShown("MainScreen"));
}

} // namespace
