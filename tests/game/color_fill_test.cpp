#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/pointer.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/headless_platform.h"
#include "rewards/color_fill_manage.h"

namespace {

constexpr engine::Color kWhite{255, 255, 255, 255};
constexpr engine::Color kRed{255, 0, 0, 255};
constexpr engine::Color kBlue{0, 0, 255, 255};
constexpr engine::Color kNearWhite{230, 230, 230, 253};
constexpr engine::Color kFaintWhite{255, 255, 255, 250};  // not opaque enough to count

// The surface at (100, 100), one reference pixel to a surface pixel, over a 2 x 2 picture:
// white and red on top, blue and near white below. Stretched, red fills the top right quarter,
// 266 x 299 pixels.
class ColorFillTest : public ::testing::Test {
protected:
    ColorFillTest()
    {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Pointer::Reset();
        picture.rect.Place({0, 0}, {100, 100}, {ColorFillManage::Width, ColorFillManage::Height});
        painting.img = &picture;
        painting.originalTex = PixelPicture(2, 2);
        painting.originalTex.pixels = {kWhite, kRed, kBlue, kNearWhite};
        scene.Load();
        driver.Step();
    }
    ~ColorFillTest() override { engine::Pointer::Reset(); }

    // From one surface point to another, a frame per step, then up.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10)
    {
        const engine::Vec2 origin{100, 100};
        engine::Pointer::Press(origin + from);
        driver.Step();
        for (int i = 1; i <= steps; ++i) {
            engine::Pointer::MoveTo(origin + from + (to - from) * (static_cast<float>(i) / steps));
            driver.Step();
        }
        engine::Pointer::Release(origin + to);
        driver.Step();
    }
    static std::string LastCount()
    {
        const auto& lines = engine::Log::Lines();
        auto found =
            std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return l.starts_with("Count : "); });
        return found == lines.rend() ? "" : *found;
    }

    headless::HeadlessPlatform platform;
    engine::Scene scene;
    engine::Node& picture = scene.Root().AddChild("Picture");
    ColorFillManage& painting = picture.Add<ColorFillManage>();
    headless::HeadlessDriver driver{scene, platform.Services()};
};

TEST_F(ColorFillTest, ATapLogsWhereItLandedAndCountsTheStartingPicture)
{
    engine::Pointer::Press({150, 160});
    driver.Step();
    engine::Pointer::Release({150, 160});
    driver.Step();
    EXPECT_TRUE(engine::Log::Contains("(150.0, 160.0)"));
    EXPECT_EQ(LastCount(), "Count : 2 : 1");  // nothing drawn: the 2 x 2 picture itself
}

TEST_F(ColorFillTest, EachDragStepPaintsOnWhatWasPaintedAndTheReleaseCountsBoth)
{
    // Over the red quarter only: red on red adds no red pixel.
    Drag({320, 50}, {480, 200});
    EXPECT_EQ(LastCount(), "Count : 2 : " + std::to_string(266 * 299));
    EXPECT_TRUE(engine::Log::Contains("(580.0, 300.0)"));  // the drag's last step, on screen

    // Over the blue quarter: the brush's red is added to what the first drag left.
    Drag({50, 350}, {200, 500});
    const int red = painting.PureRedCount();
    EXPECT_GT(red, 266 * 299 + 2 * ColorFillManage::BrushRadius * 150);
    EXPECT_EQ(LastCount(), "Count : 2 : " + std::to_string(red));
    EXPECT_EQ(painting.tex.width, ColorFillManage::Width);
    EXPECT_EQ(painting.tex.height, ColorFillManage::Height);
    EXPECT_EQ(painting.tex.At(125, 425), ColorFillManage::Brush);
    EXPECT_EQ(painting.tex.At(400, 500), kNearWhite);  // untouched
}

TEST_F(ColorFillTest, NearWhiteMeansOpaqueAndLightInAllThreeColours)
{
    painting.originalTex.pixels = {kWhite, kFaintWhite, engine::Color{229, 255, 255, 255}, kNearWhite};
    EXPECT_EQ(painting.NearWhiteCount(), 2);
}

TEST_F(ColorFillTest, APressOffThePictureStartsNothingAndShowingAgainStartsFromThePicture)
{
    engine::Pointer::Press({50, 50});
    driver.Step();
    engine::Pointer::MoveTo({300, 700});
    driver.Step();
    engine::Pointer::Release({300, 700});
    driver.Step();
    EXPECT_EQ(LastCount(), "");
    EXPECT_FALSE(engine::Log::Contains("(300.0, 700.0)"));

    Drag({50, 350}, {200, 500});
    ASSERT_GT(painting.PureRedCount(), 1);
    picture.Hide();
    picture.Show();
    EXPECT_EQ(painting.PureRedCount(), 1);
}

}  // namespace
