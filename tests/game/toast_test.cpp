/*
 * Checks that toast requests raised on the static channel reach the platform's toast service in
 * order, and only while a scene is listening.
 */
#include <gtest/gtest.h>

#include "game/show_toast.h"
#include "test_game.h"

namespace {

TEST(ToastTest, EachRequestShowsItsOwnTextInOrder)
{
    TestGame game;
    game.Start();
    ShowToast::Toast.Raise("Not enough coin");
    ShowToast::Toast.Raise("You don't have a Life");
    EXPECT_EQ(game.platform.toast.shown, (std::vector<std::string>{"Not enough coin", "You don't have a Life"}));
}

TEST(ToastTest, TheChannelHasOneSubscriberPerSceneAndNoneWithout)
{
    {
        TestGame game;
        game.Start();
        EXPECT_EQ(ShowToast::Toast.Count(), 1);
    }
    EXPECT_TRUE(ShowToast::Toast.Empty());
    // Raised with no subscriber, so the text is dropped, not queued: the next game's list must
    // hold just its own toast.
    ShowToast::Toast.Raise("nobody hears this");

    TestGame game;
    game.Start();
    ShowToast::Toast.Raise("You have not enough Money.");
    EXPECT_EQ(game.platform.toast.shown, std::vector<std::string>{"You have not enough Money."});
}

}  // namespace
