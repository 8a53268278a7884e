/*
 * Exercises the SDL versions of the game's services (toast, sharing, links, screen capture)
 * through real pixels, files and log lines, then the text layout on its own. A service test makes
 * its call through services and reads the outcome from the backend object, the drawn frame or the
 * log. Toast and capture depend on Frame, since their checks read what was last drawn. The layout
 * test uses only a font cache and a label, without the offscreen fixture.
 */
#include <cstdio>
#include <fstream>

#include "platform/sdl/font_cache.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/text_layout.h"
#include "sdl_offscreen_fixture.h"

namespace {

using engine::Color;

constexpr Color kBlue = Color::Hex(0x2040C0);
constexpr Color kRed = Color::Hex(0xE02020);

class SdlServicesTest : public SdlOffscreenTest {
protected:
    // The image is the plain background that Changed and the capture test compare against, so it
    // is added before a test puts a panel over it.
    SdlServicesTest() { scene.Root().Add<ui::Image>().color = kBlue; }

    // Counts the pixels of a row band that differ from the background.
    int Changed(int top, int bottom)
    {
        int changed = 0;
        for (int y = top; y < bottom; ++y) {
            // Only every third column is read, so the result is a number of samples, roughly a
            // third of the pixels that differ.
            for (int x = 0; x < kWidth; x += 3) changed += Near(Pixel(x, y), kBlue, 20) ? 0 : 1;
        }
        return changed;
    }
};

TEST_F(SdlServicesTest, BackendProvidesItsServices)
{
    EXPECT_EQ(services.audio, &backend.audio);
    EXPECT_EQ(services.toast, &backend.toast);
    EXPECT_EQ(services.share, &backend.share);
    EXPECT_EQ(services.urlOpener, &backend.urls);
    EXPECT_EQ(services.screenCapture, &backend.capture);
}

TEST_F(SdlServicesTest, ToastIsDrawnInTheBottomStripForTwoSecondsAndANewerOneReplacesIt)
{
    // The strip along the bottom that holds no control, in output pixels.
    const int strip = static_cast<int>(sdl::SceneRenderer::kToastStrip * kHeight / 1920);
    Frame();
    services.toast->Show("First");
    // No frame comes between the two calls, so the first message must be replaced at once and not
    // queued behind the second.
    services.toast->Show("You don't have a Life");
    Frame();
    EXPECT_EQ(backend.toast.Current(), "You don't have a Life");
    EXPECT_GT(Changed(kHeight - strip, kHeight), 50);
    EXPECT_EQ(Changed(0, kHeight - strip), 0);

    for (int i = 0; i < 120; ++i) Frame();  // two seconds of game time
    EXPECT_EQ(backend.toast.Current(), "");
    EXPECT_EQ(Changed(kHeight * 3 / 4, kHeight), 0);
}

TEST_F(SdlServicesTest, CaptureGivesAnRgbPngOfThePartAskedMeasuredFromTheBottomLeft)
{
    EXPECT_EQ(services.screenCapture->CapturePng(0, 0, 10, 10), "");  // nothing drawn yet
    Panel(scene.Root(), "BottomLeft", {0, 1720, 200, 200}, kRed);     // output (0, 860) to (100, 960)
    Frame();

    std::string png = services.screenCapture->CapturePng(0, 0, 200, 200);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together, so the
    // reads at 1 and 25 below stay in bounds.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<int>(png[25]), 2);  // colour type 2: RGB without alpha
    sdl::SurfacePtr part = DecodePng(png);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->w, 200);
    EXPECT_EQ(part->h, 200);
    // The request counts from the bottom, but picture rows count from the top: row 150 is output
    // row 760 + 150 = 910, inside the panel, while row 50 is 810, above it.
    EXPECT_TRUE(Near(PixelOf(part.get(), 50, 150), kRed));  // the frame's bottom-left corner
    EXPECT_TRUE(Near(PixelOf(part.get(), 150, 150), kBlue));
    EXPECT_TRUE(Near(PixelOf(part.get(), 50, 50), kBlue));

    // Beyond the frame's edges the picture is black.
    sdl::SurfacePtr over = DecodePng(services.screenCapture->CapturePng(500, -20, 80, 40));
    ASSERT_TRUE(over);
    // Row 10 of 40 is 30 above the picture's lower edge, so at -20 + 30 = 10 inside the frame; row
    // 30 is at -10, below it. Column 60 is output column 560, past the right edge.
    EXPECT_TRUE(Near(PixelOf(over.get(), 10, 10), kBlue));
    EXPECT_TRUE(Near(PixelOf(over.get(), 60, 10), Color::Hex(0)));
    EXPECT_TRUE(Near(PixelOf(over.get(), 10, 30), Color::Hex(0)));
    EXPECT_EQ(services.screenCapture->CapturePng(0, 0, 0, 10), "");
}

TEST_F(SdlServicesTest, ShareLogsWhatWasSharedAndRefusesAMissingFile)
{
    std::string path = ::testing::TempDir() + "/sdl_share.png";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before it is shared.
    std::ofstream(path) << "picture";
    services.share->ShareFile(path, "Trivexa", "Play with me");
    services.share->ShareFile(path + ".missing", "Trivexa", "Play with me");
    std::remove(path.c_str());
    EXPECT_TRUE(engine::Log::Contains("shared " + path + " | Trivexa | Play with me"));
    EXPECT_TRUE(engine::Log::ErrorContains("no file at " + path + ".missing"));
}

TEST_F(SdlServicesTest, OffscreenUrlOpenerOnlyRecordsAndLogs)
{
    services.urlOpener->Open("https://trivexa.example/store");
    EXPECT_EQ(backend.urls.Opened(), (std::vector<std::string>{"https://trivexa.example/store"}));
    EXPECT_TRUE(engine::Log::Contains("open url: https://trivexa.example/store"));
    EXPECT_TRUE(engine::Log::ErrorLines().empty());
}

TEST(SdlTextLayout, WrapsAtWordsAndShrinksToFitDownToTheLeast)
{
    // The echo setting outlives the test and is restored at its end; the checks are all EXPECT, so
    // a failing one does not skip that.
    engine::Log::SetEcho(false);
    sdl::FontCache fonts(std::string(TRIVEXA_SOURCE_DIR) + "/assets");
    ui::Text label;
    label.fontSize = 60;
    const std::string question = "Which planet is known as the Red Planet?";

    sdl::LaidOutText roomy = sdl::TextLayout::Fit(fonts, label, question, 2000, 500, 1);
    EXPECT_EQ(roomy.lines, (std::vector<std::string>{question}));
    EXPECT_EQ(roomy.pixelSize, 60);

    sdl::LaidOutText wrapped = sdl::TextLayout::Fit(fonts, label, question, 700, 500, 1);
    EXPECT_GT(wrapped.lines.size(), 1u);
    EXPECT_LE(wrapped.width, 700);
    EXPECT_EQ(wrapped.lines.front().rfind("Which", 0), 0u);

    label.minFontSize = 20;
    sdl::LaidOutText shrunk = sdl::TextLayout::Fit(fonts, label, question, 400, 80, 1);
    EXPECT_LT(shrunk.pixelSize, 60);
    EXPECT_GE(shrunk.pixelSize, 20);
    EXPECT_LE(shrunk.Height(), 80);
    EXPECT_LE(shrunk.width, 400);

    sdl::LaidOutText floor = sdl::TextLayout::Fit(fonts, label, question, 50, 10, 1);
    EXPECT_EQ(floor.pixelSize, 20);  // never below the least size, even when it still overflows

    label.minFontSize = 0;
    label.wrap = false;
    // The size is 60 * 0.5 = 30, and with wrapping off the text still breaks at its own newline.
    sdl::LaidOutText fixed = sdl::TextLayout::Fit(fonts, label, "one\ntwo", 50, 10, 0.5f);
    EXPECT_EQ(fixed.pixelSize, 30);  // no least size: never shrinks; reference size times scale
    EXPECT_EQ(fixed.lines, (std::vector<std::string>{"one", "two"}));
    engine::Log::SetEcho(true);
}

}  // namespace
