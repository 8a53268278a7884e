#include <gtest/gtest.h>

#include <algorithm>

#include "device/safe_area.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_platform.h"
#include "screens_helpers.h"

namespace {

// One panel with the component, on a display the test sets.
struct SafePanel {
    headless::HeadlessPlatform platform;
    engine::Scene scene;
    engine::Node& panel = scene.Root().AddChild("Panel");

    SafePanel(services::DisplaySize display, engine::Rect safe)
    {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        platform.device.display = display;
        platform.device.safeArea = safe;
        panel.rect.Stretch(10, 20, 10, 20);
        panel.Add<SafeArea>();
        scene.Load();
    }
    void Frame() { scene.Frame(1.0 / 60); }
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

TEST(SafeAreaTest, ARectangleIsAppliedOnceAndAChangeOnTheNextFrame)
{
    SafePanel fixture({1080, 2340}, {0, 0, 1080, 2260});
    EXPECT_EQ(engine::Log::Lines().back(),
              "New safe area applied to Panel: x=0, y=0, w=1080, h=2260 on full extents w=1080, h=2340");
    for (int i = 0; i < 30; ++i) fixture.Frame();
    EXPECT_EQ(SafePanel::AppliedLines(), 1);

    // Turned sideways: the next frame applies the new rectangle once.
    fixture.platform.device.display = {2340, 1080};
    fixture.platform.device.safeArea = {80.5f, 0, 2179.5f, 1080};
    fixture.Frame();
    EXPECT_EQ(SafePanel::AppliedLines(), 2);
    EXPECT_EQ(engine::Log::Lines().back(),
              "New safe area applied to Panel: x=80.5, y=0, w=2179.5, h=1080 on full extents w=2340, h=1080");
    for (int i = 0; i < 30; ++i) fixture.Frame();
    EXPECT_EQ(SafePanel::AppliedLines(), 2);
}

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

TEST(SafeAreaTest, TheGamesOwnScreensKeepTheirContentInside)
{
    TestGame game;
    game.platform.device.display = {1080, 2340};
    game.platform.device.safeArea = {0, 0, 1080, 2260};
    game.Start();
    for (const char* content : {"RedeemScreen/Content", "StoreScreen/Content", "SettingScreen/Content"}) {
        SCOPED_TRACE(content);
        EXPECT_FLOAT_EQ(game.driver->At(content).rect.anchorMin.y, 80.0f / 2340);
    }
}

} // namespace
