/*
 * Draws scenes through the offscreen backend and checks the pixels that come out. The first tests
 * sample single points for order, fills, button states, text and pictures, with a blue root image
 * as the background. The later ones compare whole frames: one long-lived backend goes through a
 * series of changes, and after each a fresh backend draws the same scene from nothing, so anything
 * wrongly kept from earlier frames shows as a differing pixel. The changes in a series add up, so
 * their order is part of the test.
 */
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/texture.h"
#include "sdl_offscreen_fixture.h"

namespace {

using engine::Color;
using engine::Rect;

constexpr Color kBlue = Color::Hex(0x2040C0);
constexpr Color kRed = Color::Hex(0xE02020);
constexpr Color kGreen = Color::Hex(0x20C040);
// Must equal the colour the backend gives the bars, since the letterbox test compares it exactly.
constexpr Color kBars = Color::Hex(0x1E1740);

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SdlSceneRendererTest : public SdlOffscreenTest {
protected:
    // A full-screen blue background, so a point where nothing else was drawn reads as kBlue. It is
    // added before the first Frame call loads the scene.
    SdlSceneRendererTest() { scene.Root().Add<ui::Image>().color = kBlue; }
};

TEST_F(SdlSceneRendererTest, ScreenshotIsAPngOfTheWindowShowingThePanelAtItsPlace)
{
    Panel(scene.Root(), "Red", {100, 200, 400, 300}, kRed);
    Frame();
    std::string path = ::testing::TempDir() + "/sdl_screenshot.png";
    std::string error;
    ASSERT_TRUE(backend.SaveScreenshot(path, error)) << error;

    sdl::SurfacePtr shot = DecodePng(ReadFile(path));
    // Removed as soon as it is read, so a failing check below leaves no file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, kWidth);
    EXPECT_EQ(shot->h, kHeight);
    // The reference rect (100, 200, 400, 300) lands at half size on the 540 x 960 frame.
    EXPECT_TRUE(Near(PixelOf(shot.get(), 150, 175), kRed)) << PixelOf(shot.get(), 150, 175);
    // The panel starts at (50, 100) in the output and ends at y = (200 + 300) / 2 = 250. The
    // samples at 52 and 102 lie two pixels inside its corner; those at 48 and 252 lie two pixels
    // outside.
    EXPECT_TRUE(Near(PixelOf(shot.get(), 52, 102), kRed)) << PixelOf(shot.get(), 52, 102);
    EXPECT_TRUE(Near(PixelOf(shot.get(), 48, 175), kBlue)) << PixelOf(shot.get(), 48, 175);
    EXPECT_TRUE(Near(PixelOf(shot.get(), 150, 252), kBlue)) << PixelOf(shot.get(), 150, 252);
}

// The window exists but has shown nothing yet, so the call must fail with a reason.
TEST_F(SdlSceneRendererTest, ScreenshotBeforeAnyFrameIsRefused)
{
    std::string error;
    EXPECT_FALSE(backend.SaveScreenshot(::testing::TempDir() + "/never.png", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SdlSceneRendererTest, ChildrenAndLaterSiblingsAreDrawnAbove)
{
    engine::Node& first = Panel(scene.Root(), "First", {0, 0, 600, 600}, kRed);
    Panel(first, "Child", {100, 100, 200, 200}, kGreen);
    Panel(scene.Root(), "Second", {400, 400, 400, 400}, kGreen);
    // Covers the whole screen and comes last, so if it were drawn, the green and blue samples
    // below would read red.
    engine::Node& hidden = Panel(scene.Root(), "Hidden", {0, 0, 1080, 1920}, kRed);
    hidden.Hide();
    Frame();
    EXPECT_TRUE(Near(PixelAtReference(200, 200), kGreen));  // child over parent
    EXPECT_TRUE(Near(PixelAtReference(500, 500), kGreen));  // later sibling over earlier
    EXPECT_TRUE(Near(PixelAtReference(50, 50), kRed));
    EXPECT_TRUE(Near(PixelAtReference(900, 1500), kBlue));  // hidden nodes draw nothing
}

TEST_F(SdlSceneRendererTest, FilledPanelsShowOnlyTheirFilledPart)
{
    // `filled` must show the panel and `empty` the background. A radial fill of 0.25 covers the
    // upper right quarter; at 0.75 only the upper left one is still empty.
    struct Case {
        ui::FillMethod method;
        float amount;
        engine::Vec2 filled;
        engine::Vec2 empty;
    };
    // A 400 x 400 panel at (200, 200): points given relative to its top-left corner.
    const Case cases[] = {
        {ui::FillMethod::Horizontal, 0.5f, {100, 200}, {300, 200}},  // from the left
        {ui::FillMethod::Vertical, 0.25f, {200, 350}, {200, 250}},   // from the bottom
        {ui::FillMethod::Radial, 0.25f, {300, 100}, {100, 300}},     // clockwise from 12 o'clock
        {ui::FillMethod::Radial, 0.75f, {100, 300}, {100, 100}},
        {ui::FillMethod::Horizontal, 0.0f, {0, 0}, {200, 200}},
    };
    engine::Node& panel = Panel(scene.Root(), "Fill", {200, 200, 400, 400}, kRed);
    // One panel serves all rows, so each row also checks that a changed fill replaces the one
    // drawn before.
    auto& image = panel.Require<ui::Image>();
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        Frame();
        // With an amount of 0 there is no filled point to look at, so the first point of that row
        // is a placeholder.
        if (c.amount > 0) {
            EXPECT_TRUE(Near(PixelAtReference(200 + c.filled.x, 200 + c.filled.y), kRed))
                << static_cast<int>(c.method) << " " << c.amount;
        }
        EXPECT_TRUE(Near(PixelAtReference(200 + c.empty.x, 200 + c.empty.y), kBlue))
            << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST_F(SdlSceneRendererTest, PressedButtonsAreDarkerAndDisabledOnesFaded)
{
    // Returns the button itself, so a call can set its state on the same line. The panels are 200
    // wide and 300 apart, and the samples below hit their centres.
    auto button = [&](const std::string& name, float x) -> ui::Button& {
        engine::Node& node = Panel(scene.Root(), name, {x, 100, 200, 200}, kRed);
        return node.Add<ui::Button>();
    };
    button("Normal", 0);
    button("Pressed", 300).pressed = true;
    button("Disabled", 600).interactable = false;
    Frame();
    SDL_Color normal = PixelAtReference(100, 200);
    SDL_Color pressed = PixelAtReference(400, 200);
    SDL_Color disabled = PixelAtReference(700, 200);
    EXPECT_TRUE(Near(normal, kRed));
    // The margins of 20 and 40 are well above the slack of 6 that Near allows, so rounding cannot
    // pass for a changed look.
    EXPECT_LT(pressed.r, normal.r - 20);
    EXPECT_LE(pressed.g, normal.g);
    // Faded towards grey and the blue behind it.
    EXPECT_LT(disabled.r, normal.r - 40);
    EXPECT_GT(disabled.b, normal.b + 40);
}

TEST_F(SdlSceneRendererTest, TextIsDrawnInsideItsRectInItsColour)
{
    engine::Node& node = Panel(scene.Root(), "Label", {100, 100, 880, 200}, Color::Hex(0x000000));
    auto& label = node.AddChild("Text").Add<ui::Text>();
    // Makes the text fill the black panel, which covers x 50 to 489 and y 50 to 149 in the output,
    // the very range counted below.
    label.node().rect.Stretch();
    label.text = "₹ 250";
    label.fontSize = 150;
    label.color = Color::Hex(0xFFFFFF);
    Frame();
    int bright = 0;
    for (int x = 50; x < 490; ++x) {
        for (int y = 50; y < 150; ++y) bright += Pixel(x, y).r > 200 ? 1 : 0;
    }
    // A low bar, 200 of 44000 pixels: it shows that letters were drawn without tying the test to
    // their exact shape.
    EXPECT_GT(bright, 200);
    EXPECT_TRUE(Near(Pixel(60, 60), Color::Hex(0x000000)));  // centred, so the corner stays empty
}

TEST_F(SdlSceneRendererTest, RawImageIsDecodedFromItsPngBytes)
{
    std::string png = ReadFile(std::string(TRIVEXA_SOURCE_DIR) + "/assets/ui/SubLevelScreen/3.png");
    std::string error;
    auto texture = ui::Texture::FromPng({png.begin(), png.end()}, error);
    ASSERT_TRUE(texture) << error;
    engine::Node& node = scene.Root().AddChild("Raw");
    node.rect.Place({0, 0}, {0, 0}, {512, 512});
    node.Add<ui::RawImage>().texture = texture;
    Frame(2);
    EXPECT_FALSE(Near(PixelAtReference(256, 256), kBlue));
    // Set by the backend in the course of drawing, so it shows that the texture went through it.
    EXPECT_TRUE(texture->backendData);
    EXPECT_TRUE(engine::Log::ErrorLines().empty());
}

TEST_F(SdlSceneRendererTest, BrokenPicturesAreLoggedOnceAndDrawNothing)
{
    engine::Node& missing = scene.Root().AddChild("Missing");
    missing.rect.Place({0, 0}, {0, 0}, {500, 500});
    missing.Add<ui::Image>().sprite = "ui/no_such_picture.png";

    // The signature and header chunk take 33 bytes, so 40 bytes break off inside the next chunk.
    // FromPng accepts them, and the failure comes only when the picture is drawn.
    std::string header = ReadFile(std::string(TRIVEXA_SOURCE_DIR) + "/assets/ui/coin.png").substr(0, 40);
    std::string error;
    auto broken = ui::Texture::FromPng({header.begin(), header.end()}, error);  // a valid header, no pixels
    ASSERT_TRUE(broken) << error;
    engine::Node& raw = scene.Root().AddChild("Broken");
    raw.rect.Place({0, 0}, {500, 0}, {500, 500});
    raw.Add<ui::RawImage>().texture = broken;
    Panel(scene.Root(), "After", {0, 1000, 200, 200}, kRed);

    // Three frames, so that a failure reported on each attempt would leave three lines instead of
    // one.
    Frame(3);
    int missingLines = 0;
    int brokenLines = 0;
    for (const std::string& line : engine::Log::ErrorLines()) {
        // The comparison adds 1 for a line that names the picture and 0 otherwise.
        missingLines += line.find("ui/no_such_picture.png") != std::string::npos;
        brokenLines += line.find("picture not decoded") != std::string::npos;
    }
    EXPECT_EQ(missingLines, 1);
    EXPECT_EQ(brokenLines, 1);
    EXPECT_TRUE(Near(PixelAtReference(250, 250), kBlue));
    EXPECT_TRUE(Near(PixelAtReference(750, 250), kBlue));
    EXPECT_TRUE(Near(PixelAtReference(100, 1100), kRed));  // the rest of the frame is still drawn
}

// Needs an output of its own size, so it builds the backend and scene itself and switches the log
// echo off and on as the fixture would.
TEST(SdlLetterboxedFrame, BarsSurroundTheReferenceScreenInAWideOutput)
{
    engine::Log::SetEcho(false);
    sdl::BackendOptions options;
    options.window.offscreen = true;
    options.window.width = 400;
    options.window.height = 200;
    sdl::SdlBackend backend(options);
    services::PlatformServices services;
    engine::Scene scene;
    scene.Root().Add<ui::Image>().color = kRed;
    scene.Load();
    backend.Step(scene, services, 1.0 / 60);
    sdl::SurfacePtr frame = backend.Window().ReadFrame();
    ASSERT_TRUE(frame);
    auto pixel = [&](int x, int y) {
        auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
        // Three bytes a pixel, as in the fixture. The colours are compared exactly because a plain
        // opaque fill involves no blending.
        return Color{row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
    };
    // 1080 x 1920 scaled to 200 high is 112.5 wide, centred in 400.
    EXPECT_EQ(pixel(200, 100), kRed);
    // The viewport runs from (400 - 112.5) / 2 = 143.75 to 256.25, so x = 20 and x = 380 lie on
    // the left and right bars.
    EXPECT_EQ(pixel(20, 100), kBars);
    EXPECT_EQ(pixel(380, 100), kBars);
    engine::Log::SetEcho(true);
}

}  // namespace

// A frame that draws just what the last one drew keeps the frame buffer; anything else is drawn.
TEST_F(SdlSceneRendererTest, EveryChangeReachesTheFrameAndASteadyFrameKeepsIt)
{
    engine::Node& panel = Panel(scene.Root(), "Panel", {100, 200, 400, 300}, kRed);
    // The second frame repeats the first, so the recolouring below has to break out of a steady
    // state.
    Frame(2);
    EXPECT_TRUE(Near(PixelAtReference(300, 350), kRed));
    panel.Get<ui::Image>()->color = kGreen;
    Frame();
    EXPECT_TRUE(Near(PixelAtReference(300, 350), kGreen));
    panel.SetActive(false);
    Frame();
    EXPECT_TRUE(Near(PixelAtReference(300, 350), kBlue));
    // Nothing has changed since the last call, and reading the frame must still give the same
    // picture.
    Frame();
    EXPECT_TRUE(Near(PixelAtReference(300, 350), kBlue));
}

TEST_F(SdlSceneRendererTest, APictureReplacedByAnotherOfTheSameSizeIsDrawnAnew)
{
    // Makes a new texture at each call, so both uses of 1.png are separate objects with equal
    // bytes.
    auto picture = [](const char* name) {
        std::string png = ReadFile(std::string(TRIVEXA_SOURCE_DIR) + "/assets/ui/SubLevelScreen/" + name);
        std::string error;
        return ui::Texture::FromPng({png.begin(), png.end()}, error);
    };
    engine::Node& node = scene.Root().AddChild("Raw");
    node.rect.Place({0, 0}, {0, 0}, {512, 512});
    auto& raw = node.Add<ui::RawImage>();
    std::vector<SDL_Color> seen;
    for (const char* name : {"1.png", "3.png", "1.png"}) {
        raw.texture = picture(name);  // the last one is freed: its place may be taken by the next
        Frame(2);
        seen.push_back(PixelAtReference(256, 256));
    }
    const Color first{seen[0].r, seen[0].g, seen[0].b};
    // A kept copy found by the texture's address alone could show 1.png again here. The slack of 0
    // makes Near demand equal channels.
    EXPECT_FALSE(Near(seen[1], first, 0));
    EXPECT_TRUE(Near(seen[2], first, 0));
}

// Only the drawn copies of a sprite stay in memory; a new size later reads the picture again.
TEST_F(SdlSceneRendererTest, ASpriteGrownLongAfterItWasFirstDrawnIsStillDrawn)
{
    engine::Node& node = scene.Root().AddChild("Sprite");
    node.rect.Place({0, 0}, {0, 0}, {100, 100});
    node.Add<ui::Image>().sprite = "ui/SubLevelScreen/3.png";
    // Sixty steps at 1/60 are one second of drawing at the small size, before the larger one is
    // first asked for.
    Frame(60);
    EXPECT_FALSE(Near(PixelAtReference(50, 50), kBlue));
    // Outside the sprite at 100 x 100 but inside it at 512 x 512, so it shows that the small size
    // was really used.
    EXPECT_TRUE(Near(PixelAtReference(300, 300), kBlue));
    node.rect.Place({0, 0}, {0, 0}, {512, 512});
    Frame();
    EXPECT_FALSE(Near(PixelAtReference(256, 256), kBlue));
    EXPECT_TRUE(engine::Log::ErrorLines().empty());
}

namespace {

// Where two frames of the same size first differ, or "" when they are the same.
std::string FirstDifference(SDL_Surface* got, SDL_Surface* want)
{
    // Both frames must have three bytes a pixel and the same size, as the loops run over `want`
    // alone. The column is counted in bytes, hence x / 3 in the message.
    for (int y = 0; y < want->h; ++y) {
        auto* gotRow = static_cast<const Uint8*>(got->pixels) + y * got->pitch;
        auto* wantRow = static_cast<const Uint8*>(want->pixels) + y * want->pitch;
        for (int x = 0; x < want->w * 3; ++x) {
            if (gotRow[x] != wantRow[x]) return "pixel (" + std::to_string(x / 3) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

}  // namespace

// A frame redrawn only where it changed must leave the very pixels of one drawn whole, whatever
// changed: overlapping rounded panels with shadows, a pressed button, a radial fill, a text.
TEST_F(SdlSceneRendererTest, AFrameRedrawnWhereItChangedMatchesOneDrawnWhole)
{
    // This panel ends at (500, 500) and the rounded one starts at (300, 400), so they overlap from
    // the start and a change to one uncovers or covers part of the other.
    engine::Node& plain = Panel(scene.Root(), "Plain", {100, 200, 400, 300}, kRed);
    engine::Node& rounded = Panel(scene.Root(), "Rounded", {300, 400, 500, 260}, kGreen);
    auto& look = *rounded.Get<ui::Image>();
    look.cornerRadius = 40;
    look.shadow = 12;
    look.outlineWidth = 6;
    look.outline = kBars;
    engine::Node& button = Panel(scene.Root(), "Button", {150, 900, 600, 160}, kGreen);
    button.Get<ui::Image>()->cornerRadius = 30;
    button.Add<ui::Button>();
    engine::Node& captionNode = button.AddChild("Caption");
    // Anchored to both corners with no extra size, the caption takes the size of the button.
    captionNode.rect.anchorMin = {0, 0};
    captionNode.rect.anchorMax = {1, 1};
    captionNode.rect.sizeDelta = {0, 0};
    auto& caption = captionNode.Add<ui::Text>();
    caption.text = "Play";
    caption.color = kBars;
    engine::Node& dial = Panel(scene.Root(), "Dial", {600, 1300, 300, 300}, kRed);
    dial.Get<ui::Image>()->fillMethod = ui::FillMethod::Radial;
    dial.Get<ui::Image>()->fillAmount = 0.3f;
    engine::Node& picture = scene.Root().AddChild("Picture");
    picture.rect.Place({0, 0}, {0, 0}, {300, 300});
    picture.rect.anchoredPosition = {200, 1350};
    picture.Add<ui::Image>().sprite = "ui/SubLevelScreen/3.png";
    Frame(2);

    // Each change works on the state the earlier ones left: letting the button go needs it pressed
    // first, and the last rows need the plain panel hidden before it returns half filled.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a panel recoloured", [&] { plain.Get<ui::Image>()->color = kGreen; }},
        {"a shadowed panel moved over another",
         [&] {
             rounded.rect.anchoredPosition = {120, 260};
         }},
        {"a button pressed", [&] { button.Get<ui::Button>()->pressed = true; }},
        {"a button let go", [&] { button.Get<ui::Button>()->pressed = false; }},
        {"a radial fill grown", [&] { dial.Get<ui::Image>()->fillAmount = 0.8f; }},
        {"a panel hidden", [&] { plain.SetActive(false); }},
        {"a text changed", [&] { caption.text = "Stop"; }},
        {"a panel shown again", [&] { plain.SetActive(true); }},
        {"a picture moved over a panel",
         [&] {
             picture.rect.anchoredPosition = {420, 1300};
         }},
        {"a picture faded", [&] { picture.Get<ui::Image>()->color.a = 150; }},
        {"a shadowed panel hidden", [&] { rounded.SetActive(false); }},
        {"a text hidden", [&] { captionNode.SetActive(false); }},
        {"a shadowed panel and a text shown again",
         [&] {
             rounded.SetActive(true);
             captionNode.SetActive(true);
         }},
        {"a picture hidden", [&] { picture.SetActive(false); }},
        {"a picture shown where another panel was",
         [&] {
             picture.SetActive(true);
             plain.SetActive(false);
         }},
        {"a half-filled panel shown",
         [&] {
             plain.Get<ui::Image>()->fillMethod = ui::FillMethod::Horizontal;
             plain.Get<ui::Image>()->fillAmount = 0.5f;
             plain.SetActive(true);
         }},
        {"a half-filled panel hidden", [&] { plain.SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // The first frame redraws what changed; the second has nothing new and must keep the
        // result.
        Frame(2);
        // This backend has drawn nothing before, so its first frame cannot reuse earlier pixels
        // and serves as the expected picture.
        sdl::SdlBackend whole(Offscreen());
        whole.Step(scene, services, 1.0 / 60);
        sdl::SurfacePtr want = whole.Window().ReadFrame();
        // Both frames are read through their pointers below, so a null one has to end the test
        // here.
        ASSERT_TRUE(want && shown_);
        EXPECT_EQ(FirstDifference(shown_.get(), want.get()), "");
    }
}

// Texts kept in one colour are drawn from a copy in it: redrawn where something changed, they
// must leave the very pixels of a frame drawn whole once every text has settled.
TEST_F(SdlSceneRendererTest, AFrameRedrawnOverTextsInTheirOwnColourMatchesOneDrawnWhole)
{
    constexpr int kSettled = 40;  // frames: past the time a text takes to get a copy in its colour
    engine::Node& panel = Panel(scene.Root(), "Panel", {100, 300, 600, 300}, kGreen);
    panel.Get<ui::Image>()->cornerRadius = 30;
    auto label = [&](const char* name, const char* text, engine::Rect at, Color color) -> engine::Node& {
        // The second argument is alpha: the panel behind the words is fully transparent and only
        // carries the text.
        engine::Node& node = Panel(scene.Root(), name, at, Color::Hex(0, 0));
        auto& words = node.Add<ui::Text>();
        words.text = text;
        words.fontSize = 64;
        words.color = color;
        return node;
    };
    // The score lies on the green panel, which spans y 300 to 600, while the title at y 700 starts
    // clear of it.
    engine::Node& score = label("Score", "Score 120", {150, 350, 500, 120}, kRed);
    engine::Node& title = label("Title", "Quiz night", {150, 700, 600, 120}, kBars);
    // Lets both texts settle before the first change, so the series starts from the kept copies.
    Frame(kSettled);

    // The changes add up here too: the last one puts the score at the place of the title, which it
    // hides in the same step.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a text moved over a panel",
         [&] {
             score.rect.anchoredPosition = {200, 420};
         }},
        {"a panel moved under a text",
         [&] {
             panel.rect.anchoredPosition = {60, 330};
         }},
        {"a text recoloured", [&] { score.Get<ui::Text>()->color = kBlue; }},
        {"a text faded", [&] { title.Get<ui::Text>()->color.a = 120; }},
        {"a text hidden", [&] { score.SetActive(false); }},
        {"a text shown again over where another was",
         [&] {
             score.SetActive(true);
             title.SetActive(false);
             score.rect.anchoredPosition = {150, 700};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // A recoloured or faded text has to settle again in its new colour, so each change gets
        // the full count of frames.
        Frame(kSettled);
        sdl::SdlBackend whole(Offscreen());
        // The fresh backend gets as many frames as the other one. Compared after a single frame,
        // its texts could still be drawn in the unsettled way and differ without anything being
        // wrong.
        for (int frame = 0; frame < kSettled; ++frame) whole.Step(scene, services, 1.0 / 60);
        sdl::SurfacePtr want = whole.Window().ReadFrame();
        ASSERT_TRUE(want && shown_);
        EXPECT_EQ(FirstDifference(shown_.get(), want.get()), "");
    }
}

// A frame drawn whole starts from the bars unless its first call paints every pixel over:
// nothing of the last frame may show through a background that no longer covers it all.
TEST_F(SdlSceneRendererTest, AFrameDrawnWholeKeepsNothingOfTheLastOne)
{
    // The root's image from the fixture, which normally paints the whole output in opaque blue.
    auto& background = *scene.Root().Get<ui::Image>();
    engine::Node& red = Panel(scene.Root(), "Red", {100, 200, 400, 300}, kRed);
    Frame(2);

    // Three of the rows stop the background from covering each pixel: by alpha, by a half fill and
    // by rounded corners. The opaque row between them puts the full cover back first.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"the background made see-through", [&] { background.color = Color::Hex(0x2040C0, 128); }},
        {"the background made opaque again", [&] { background.color = kBlue; }},
        {"the background filled halfway",
         [&] {
             background.fillMethod = ui::FillMethod::Horizontal;
             background.fillAmount = 0.5f;
         }},
        {"the background rounded",
         [&] {
             background.fillMethod = ui::FillMethod::None;
             background.cornerRadius = 60;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // The panel starts visible, so it is hidden in the first and third rows and shown in the
        // second and fourth.
        red.SetActive(!red.ActiveSelf());  // another count of calls: the frame is drawn whole
        // A single frame, so the picture compared is the first one drawn over the buffer of the
        // row before.
        Frame();
        sdl::SdlBackend whole(Offscreen());
        whole.Step(scene, services, 1.0 / 60);
        sdl::SurfacePtr want = whole.Window().ReadFrame();
        ASSERT_TRUE(want && shown_);
        EXPECT_EQ(FirstDifference(shown_.get(), want.get()), "");
    }
}

// Pictures lying on a plain panel are copied from a picture of the two made once: whatever
// changes under them, over them or in them, a frame must leave the very pixels of one drawn whole.
TEST_F(SdlSceneRendererTest, APictureOnAPlainPanelMatchesOneDrawnWholeWhateverChanges)
{
    engine::Node& card = Panel(scene.Root(), "Card", {100, 200, 800, 900}, kGreen);
    // Added before the pictures, so it is drawn under them but over the card. Once shown, it lies
    // beneath the coin, which then no longer rests on the plain card alone.
    engine::Node& between = Panel(card, "Between", {150, 150, 200, 200}, kBlue);
    between.SetActive(false);
    // Adds a picture as a child of the card, so its rect is relative to the card's corner and not
    // to the screen.
    auto sprite = [&](const char* name, const char* path, engine::Rect at) -> engine::Node& {
        engine::Node& node = card.AddChild(name);
        node.rect.Place({0, 0}, {0, 0}, {at.width, at.height});
        node.rect.anchoredPosition = {at.x, at.y};
        node.Add<ui::Image>().sprite = path;
        return node;
    };
    engine::Node& coin = sprite("Coin", "ui/coin.png", {100, 100, 300, 300});
    engine::Node& tile = sprite("Tile", "ui/SubLevelScreen/3.png", {420, 500, 300, 300});
    Frame(2);

    // The changes add up: the coin stays at its moved place, and the card stays red from the
    // second row on.
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a picture moved on the panel",
         [&] {
             coin.rect.anchoredPosition = {140, 120};
         }},
        {"the panel recoloured under it", [&] { card.Get<ui::Image>()->color = kRed; }},
        {"a picture faded", [&] { tile.Get<ui::Image>()->color.a = 140; }},
        {"a picture shown darker", [&] { coin.Get<ui::Image>()->color = Color::Hex(0x808080); }},
        {"the panel half filled under the pictures",
         [&] {
             card.Get<ui::Image>()->fillMethod = ui::FillMethod::Horizontal;
             // The fill ends at 0.3 * 800 = 240 across the card. The coin, now at x 140 to 440,
             // straddles that edge, and the tile from x = 420 lies wholly off the filled part.
             card.Get<ui::Image>()->fillAmount = 0.3f;
         }},
        {"the panel filled again", [&] { card.Get<ui::Image>()->fillAmount = 1; }},
        {"a panel shown between the card and a picture", [&] { between.SetActive(true); }},
        {"a picture replaced by another", [&] { coin.Get<ui::Image>()->sprite = "ui/life.png"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // Moved there and back, so the frame is drawn anew from what was kept.
        for (float step : {2.0f, -2.0f}) {
            // Two reference units are one output pixel. The steps cancel out, so the coin ends
            // where the fresh backend will draw it, yet both frames had something to redraw.
            coin.rect.anchoredPosition.x += step;
            Frame();
        }
        sdl::SdlBackend whole(Offscreen());
        whole.Step(scene, services, 1.0 / 60);
        sdl::SurfacePtr want = whole.Window().ReadFrame();
        ASSERT_TRUE(want && shown_);
        EXPECT_EQ(FirstDifference(shown_.get(), want.get()), "");
    }
    // Shows that the merged copies were really in use; without it the comparisons could pass with
    // each picture simply blended anew.
    EXPECT_GT(backend.Renderer().Flat().Count(), 0u);
}
