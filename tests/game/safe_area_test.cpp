/*
 * Checks how the safe area of a display turns into panel anchors, first on a single panel and then
 * on the real screens. The small fixture sets a display and a safe rectangle, loads a scene and
 * counts the log lines the component writes when it applies a change. The later tests start the
 * whole game on a display with a notch and measure where the controls end up. Safe rectangles
 * count from the bottom-left, while anchors and world rectangles count from the top-left.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "device/safe_area.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_platform.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "scene/ad_overlay_layout.h"
#include "screens_helpers.h"

namespace {

// One panel with the component, on a display the test sets.
struct SafePanel {
    headless::HeadlessPlatform platform;
    engine::Scene scene;
    // Refers to a node inside the scene, so it has to be declared after the scene, which is built
    // first.
    engine::Node& panel = scene.Root().AddChild("Panel");

    SafePanel(services::DisplaySize display, engine::Rect safe)
    {
        // The log is shared by all tests in the process, so lines from an earlier test would spoil
        // the count of applied changes.
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // Display and safe area are set before the scene loads, because the tests expect the
        // anchors right after construction, without a frame.
        platform.device.display = display;
        platform.device.safeArea = safe;
        panel.rect.Stretch(10, 20, 10, 20);
        panel.Add<SafeArea>();
        scene.Load();
    }
    void Frame() { scene.Frame(1.0 / 60); }
    // Matches the start of the line only, since the numbers after it differ from one rectangle to
    // the next.
    static int AppliedLines()
    {
        const auto& lines = engine::Log::Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("New safe area applied to Panel", 0) == 0;
        }));
    }
};

TEST(SafeAreaTest, AnchorsCoverTheSafeAreaAsFractionsOfTheDisplay)
{
    // Anchors count from the top-left; the safe area from the bottom-left.
    struct Case {
        const char* name;
        services::DisplaySize display;
        engine::Rect safe;
        engine::Vec2 anchorMin;
        engine::Vec2 anchorMax;
    };
    // With a height of 2340, a safe rectangle from 0 to 2260 leaves 80 at the top, so anchorMin.y
    // is 80 / 2340. A bar of 120 at the bottom lowers anchorMax.y to 1 - 120 / 2340. In landscape
    // the right edge is 90 + 2160 = 2250 of 2340.
    const Case cases[] = {
        {"whole screen", {1080, 1920}, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {"notch on top", {1080, 2340}, {0, 0, 1080, 2260}, {0, 80.0f / 2340}, {1, 1}},
        {"bar at the bottom", {1080, 2340}, {0, 120, 1080, 2220}, {0, 0}, {1, 1 - 120.0f / 2340}},
        {"landscape cut-outs", {2340, 1080}, {90, 0, 2160, 1080}, {90.0f / 2340, 0}, {2250.0f / 2340, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SafePanel fixture(c.display, c.safe);
        const ui::RectTransform& rect = fixture.panel.rect;
        EXPECT_FLOAT_EQ(rect.anchorMin.x, c.anchorMin.x);
        EXPECT_FLOAT_EQ(rect.anchorMin.y, c.anchorMin.y);
        EXPECT_FLOAT_EQ(rect.anchorMax.x, c.anchorMax.x);
        EXPECT_FLOAT_EQ(rect.anchorMax.y, c.anchorMax.y);
        // The panel's own margins stay.
        EXPECT_FLOAT_EQ(rect.sizeDelta.x, -20);
        EXPECT_FLOAT_EQ(rect.sizeDelta.y, -40);
    }
}

// The log line stands for the work done: thirty frames with an unchanged rectangle must add none,
// and a change must add exactly one.
TEST(SafeAreaTest, ARectangleIsAppliedOnceAndAChangeOnTheNextFrame)
{
    SafePanel fixture({1080, 2340}, {0, 0, 1080, 2260});
    EXPECT_EQ(engine::Log::Lines().back(),
              "New safe area applied to Panel: x=0, y=0, w=1080, h=2260 on full extents w=1080, h=2340");
    for (int i = 0; i < 30; ++i) fixture.Frame();
    EXPECT_EQ(SafePanel::AppliedLines(), 1);

    // Turned sideways: the next frame applies the new rectangle once.
    fixture.platform.device.display = {2340, 1080};
    // The half pixel checks that the log prints fractions, while whole numbers appear without
    // decimals.
    fixture.platform.device.safeArea = {80.5f, 0, 2179.5f, 1080};
    fixture.Frame();
    EXPECT_EQ(SafePanel::AppliedLines(), 2);
    EXPECT_EQ(engine::Log::Lines().back(),
              "New safe area applied to Panel: x=80.5, y=0, w=2179.5, h=1080 on full extents w=2340, h=1080");
    for (int i = 0; i < 30; ++i) fixture.Frame();
    EXPECT_EQ(SafePanel::AppliedLines(), 2);
}

// Either input gives no usable fractions: an all-zero rectangle would shrink the panel to nothing,
// and a display of 0 x 0 would be divided by. The anchors must stay at the full stretch from 0 to
// 1.
TEST(SafeAreaTest, AnAllZeroRectangleOrAMissingDisplayChangesNothing)
{
    const struct {
        const char* name;
        services::DisplaySize display;
        engine::Rect safe;
    } cases[] = {{"all-zero safe area", {1080, 1920}, {0, 0, 0, 0}}, {"no display", {0, 0}, {0, 0, 1080, 1920}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SafePanel fixture(c.display, c.safe);
        fixture.Frame();
        EXPECT_EQ(SafePanel::AppliedLines(), 0);
        EXPECT_EQ(fixture.panel.rect.anchorMin, (engine::Vec2{0, 0}));
        EXPECT_EQ(fixture.panel.rect.anchorMax, (engine::Vec2{1, 1}));
    }
}

// Every shown control at or below `node`: buttons and input fields.
void CollectControls(engine::Node& node, std::vector<engine::Node*>& controls)
{
    // A hidden node ends the walk for everything below it, so closed pop-ups aren't measured.
    if (!node.IsShown()) return;
    if (node.Get<ui::Button>() || node.Get<ui::InputField>()) controls.push_back(&node);
    for (const auto& child : node.Children()) CollectControls(*child, controls);
}

std::string Describe(const engine::Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// Shows the screens one at a time, together with their pop-ups, and measures the controls that are
// visible. Each must lie between 88, the lower edge of the notch, and the top of the banner, and
// within the width of 1080.
TEST(SafeAreaTest, EveryScreenAndPopUpKeepsItsControlsInsideTheSafeAreaAndClearOfTheBanner)
{
    TestGame game;
    game.platform.device.display = {1080, 1920};
    game.platform.device.safeArea = {0, 0, 1080, 1920 - 88};  // a notch of 88 at the top
    game.Start();
    const float bannerTop = 1920 - AdOverlayLayout::BannerHeight;
    UIManager& ui = *UIManager::Instance;
    const std::vector<engine::Node*> screens = {
        ui.MainScreen,  ui.LevelScreen,  ui.SubLevelScreen, ui.PlayArea,        ui.ScratchScreen, ui.StoreScreen,
        ui.ChestScreen, ui.AchiveScreen, ui.SettingScreen,  ui.CompleteScreeen, ui.EnergyScreeen, ui.RedeemScreen};
    const std::vector<std::string> popUps = {"ScratchScreen/PopUp", "ChestScreen/PopUp", "AchiveScreen/PopUp",
                                             "RedeemScreen/RedeemPopUp", "RedeemScreen/MobilePopUp"};
    for (engine::Node* screen : screens) {
        SCOPED_TRACE(screen->Name());
        screen->Show();
        for (const std::string& path : popUps) {
            // The slash keeps a screen from matching a longer name that merely begins the same
            // way.
            if (path.starts_with(screen->Name() + "/")) game.driver->At(path).Show();
        }
        // The newly shown nodes get two frames before their rectangles are read.
        game.driver->Step();
        game.driver->Step();
        // Backgrounds and dimmers run under the edges all the same.
        for (const char* layer : {"Backdrop", "Scrim"}) {
            // Not every screen has to have both layers; those found must fill the whole display,
            // notch included.
            if (engine::Node* under = screen->Find(layer)) {
                EXPECT_EQ(under->WorldRect(), (engine::Rect{0, 0, 1080, 1920})) << layer;
            }
        }
        std::vector<engine::Node*> controls;
        CollectControls(*screen, controls);
        // Without this, a screen whose controls weren't found would pass the loop below unchecked.
        EXPECT_FALSE(controls.empty());
        for (engine::Node* control : controls) {
            const engine::Rect r = control->WorldRect();
            EXPECT_TRUE(r.x >= 0 && r.x + r.width <= 1080 && r.y >= 88 && r.y + r.height <= bannerTop)
                << control->Name() << " at " << Describe(r);
        }
        // Hidden again so that the next screen is measured alone.
        screen->Hide();
    }
}

TEST(SafeAreaTest, TheGamesOwnScreensKeepTheirContentInside)
{
    TestGame game;
    game.platform.device.display = {1080, 2340};
    game.platform.device.safeArea = {0, 0, 1080, 2260};
    game.Start();
    for (const char* content : {"RedeemScreen/Content", "StoreScreen/Content", "SettingScreen/Content"}) {
        SCOPED_TRACE(content);
        // The safe area ends at 2260 of 2340, so the content starts 80 below the top edge.
        EXPECT_FLOAT_EQ(game.driver->At(content).rect.anchorMin.y, 80.0f / 2340);
    }
}

}  // namespace
