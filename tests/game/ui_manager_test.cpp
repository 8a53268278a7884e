/*
 * Checks how screens are switched, first with a bare UIManager and two nodes, then through real
 * buttons in a whole game. A move is asked for by a behaviour on the screen being left and takes
 * effect after a wait, so the tests advance the driver to just before and then up to the end of
 * that wait. The manager does not show advertisements itself but calls hooks that the scene may
 * set, and the tests replace these with recorders. The wait is a static value shared by all the
 * tests here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/headless_platform.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

// Adds nothing to Behaviour; it only gives the tests a component to pass as the asking screen.
class Panel : public engine::Behaviour {};

// The registry alone, with a screen that asks for moves and a target it asks for.
class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest()
    {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        ui = &scene.Root().AddChild("Services").Add<UIManager>();
        from = &scene.Root().AddChild("From").Add<Panel>();
        target = &scene.Root().AddChild("Target");
        target->Hide();
        scene.Load();
    }

    headless::HeadlessPlatform platform;
    engine::Scene scene;
    // Declared after the scene and the platform because it is built from both; members are
    // constructed in declaration order and destroyed in reverse.
    headless::HeadlessDriver driver{scene, platform.Services()};
    UIManager* ui = nullptr;
    Panel* from = nullptr;
    engine::Node* target = nullptr;
};

TEST_F(UIManagerTest, AnimatedMovesSwitchOnceTheWaitReadAtTheirStartIsOver)
{
    struct Case {
        const char* move;
        std::function<void(UIManager&, Panel&, engine::Node&)> ask;
        float wait;
        bool fromShown;
        bool targetShown;
    };
    // An explicit wait replaces the shared one, an overlay leaves the asking screen visible
    // beneath the target, and a close shows nothing new.
    const Case cases[] = {
        {"open", [](UIManager& ui, Panel& from, engine::Node& to) { ui.Open(from, to); }, 0.3f, false, true},
        {"open, own wait", [](UIManager& ui, Panel& from, engine::Node& to) { ui.Open(from, to, 0.7f); }, 0.7f, false,
         true},
        {"overlay", [](UIManager& ui, Panel& from, engine::Node& to) { ui.Overlay(from, to); }, 0.3f, true, true},
        {"close", [](UIManager& ui, Panel& from, engine::Node&) { ui.Close(from); }, 0.3f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        // Put back on each pass, since the earlier moves leave the asking screen hidden or the
        // target shown.
        from->node().Show();
        target->Hide();
        UIManager::animDuration = 0.3f;
        c.ask(*ui, *from, *target);
        // Raised straight after the request: a move that read the duration later than its start
        // would still be waiting when the checks expect the switch.
        UIManager::animDuration = 5;

        // For a wait of 0.3 this stops at 0.25, where nothing may have changed yet; the further
        // 0.05 completes the wait.
        driver.Advance(c.wait - 0.05);
        EXPECT_TRUE(from->node().IsShown());
        EXPECT_FALSE(target->IsShown());
        driver.Advance(0.05);
        EXPECT_EQ(from->node().IsShown(), c.fromShown);
        EXPECT_EQ(target->IsShown(), c.targetShown);
    }
}

TEST_F(UIManagerTest, HidingTheAskingScreenDuringTheWaitCancelsTheMove)
{
    ui->Open(*from, *target);
    driver.Advance(0.2);
    from->node().Hide();
    from->node().Show();
    driver.Advance(1);
    EXPECT_TRUE(from->node().IsShown());
    EXPECT_FALSE(target->IsShown());
}

TEST_F(UIManagerTest, AdvertisementRequestsGoToTheHooksTheSceneSet)
{
    // Without hooks nothing is asked for, and nothing breaks.
    ui->Interstitial();
    ui->Rewarded();

    std::string asked;
    ui->showInterstitial = [&asked] { asked += "i"; };
    ui->showRewarded = [&asked] { asked += "r"; };
    ui->Interstitial();
    ui->AltInterstitial();
    ui->Rewarded();
    // Interstitial and AltInterstitial go to the same hook, hence two letters i before the r.
    EXPECT_EQ(asked, "iir");
}

// In the game: which buttons ask for an interstitial before their move.
TEST(UIManagerGameTest, TheInterstitialHookFiresForTheButtonsThatAskForOne)
{
    struct Case {
        const char* button;
        bool fromCategoryScreen;
        int interstitials;
    };
    // The middle value picks the screen the game is brought to first, because the button has to be
    // on the screen that is showing when it is tapped.
    const Case cases[] = {
        {"MainScreen/Start", false, 1},   {"MainScreen/Setting", false, 0}, {"LevelScreen/Categories/2", true, 1},
        {"LevelScreen/Scratch", true, 1}, {"LevelScreen/Chest", true, 1},   {"LevelScreen/Achieve", true, 1},
        {"LevelScreen/Shop", true, 0},    {"LevelScreen/Setting", true, 0}, {"LevelScreen/Back", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TestGame game;
        if (c.fromCategoryScreen) {
            StartAtCategoryScreen(game);
        } else {
            game.StartAtMainScreen();
        }
        int interstitials = 0;
        // Set once the game has reached its screen, so requests made on the way there are not
        // counted.
        UIManager::Instance->showInterstitial = [&interstitials] { ++interstitials; };
        game.driver->Tap(c.button);
        // Uses whatever wait is in force, giving the button's move time to finish before the count
        // is read.
        game.driver->Advance(UIManager::animDuration);
        EXPECT_EQ(interstitials, c.interstitials);
    }
}

}  // namespace
