/*
 * Pins the arithmetic that fits a 1080 x 1920 reference screen into an output of another size, and
 * the limits put on frame times. Letterbox turns an output size into a scale, a centred viewport
 * and conversions both ways. FrameClock turns real time into the time counted for a frame.
 */
#include <gtest/gtest.h>

#include "platform/sdl/frame_clock.h"
#include "platform/sdl/letterbox.h"

namespace {

using engine::Rect;
using engine::Vec2;

TEST(SdlLetterbox, FitsTheReferenceScreenCentredWithBars)
{
    struct Case {
        int width;
        int height;
        float scale;
        Rect viewport;
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 that is 0.5625,
    // so the viewport is 607.5 wide and starts at (1920 - 607.5) / 2 = 656.25.
    const Case cases[] = {
        {540, 960, 0.5f, {0, 0, 540, 960}},  // the default window: exact fit
        {1080, 1920, 1.0f, {0, 0, 1080, 1920}},
        {1080, 960, 0.5f, {270, 0, 540, 960}},              // too wide: bars left and right
        {540, 1200, 0.5f, {0, 120, 540, 960}},              // too tall: bars above and below
        {1920, 1080, 0.5625f, {656.25f, 0, 607.5f, 1080}},  // a landscape monitor
    };
    for (const Case& c : cases) {
        sdl::Letterbox fit(c.width, c.height);
        EXPECT_FLOAT_EQ(fit.Scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(fit.Viewport(), c.viewport) << c.width << "x" << c.height;
    }
}

TEST(SdlLetterbox, MapsPointsBothWays)
{
    struct Case {
        int width;
        int height;
        Vec2 output;
        Vec2 reference;
    };
    // At 1080 x 960 the viewport starts at x = 270 with scale 0.5, so output x 100 maps to (100 -
    // 270) / 0.5 = -340: points on a bar are not clamped.
    const Case cases[] = {
        {540, 960, {270, 480}, {540, 960}},
        {1080, 960, {270, 0}, {0, 0}},  // the viewport's corner is the reference origin
        {1080, 960, {810, 960}, {1080, 1920}},
        {1080, 960, {100, 480}, {-340, 960}},  // on a bar: outside the reference screen
        {540, 1200, {0, 120}, {0, 0}},
    };
    for (const Case& c : cases) {
        sdl::Letterbox fit(c.width, c.height);
        EXPECT_EQ(fit.ToReference(c.output), c.reference) << c.output.x << "," << c.output.y;
        EXPECT_EQ(fit.ToOutput(c.reference), c.output) << c.reference.x << "," << c.reference.y;
    }
    sdl::Letterbox fit(1080, 960);
    // The corner is scaled and shifted, 270 + 100 * 0.5 = 320, but the size is only scaled.
    EXPECT_EQ(fit.ToOutput(Rect{100, 200, 400, 300}), (Rect{320, 100, 200, 150}));
}

TEST(SdlLetterbox, DegenerateOutputStillGivesAUsableScale)
{
    sdl::Letterbox fit(0, 0);
    EXPECT_GT(fit.Scale(), 0);
}

TEST(SdlFrameClock, LongStallsCountAsOneShortFrame)
{
    struct Case {
        double real;
        double counted;
    };
    // Times are held between 0 and 0.1 seconds, so a clock that steps back counts as no time.
    const Case cases[] = {{1.0 / 60, 1.0 / 60}, {0.1, 0.1}, {0.5, 0.1}, {30.0, 0.1}, {-0.01, 0.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(sdl::FrameClock::Clamp(c.real), c.counted) << c.real;
    sdl::FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.Tick(), sdl::FrameClock::kFirstFrame);
    EXPECT_LE(clock.Tick(), sdl::FrameClock::kLongestFrame);
}

}  // namespace
