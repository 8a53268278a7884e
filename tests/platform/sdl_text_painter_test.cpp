#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/engine/log.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_painter.h"
#include "platform/ui/text.h"

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 120;
constexpr SDL_Color kInk{43, 34, 80, 255};

Uint32 PixelOf(const SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

// A label drawn frame after frame by the painter over a backdrop of every colour.
class SdlTextPainterTest : public ::testing::Test {
protected:
    SdlTextPainterTest()
        : target_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(target_.get())),
          fonts_(std::string(TRIVEXA_SOURCE_DIR) + "/assets"),
          texts_(renderer_, fonts_, frame_)
    {
        label_.fontSize = 56;
        label_.bold = true;
    }
    ~SdlTextPainterTest() override { SDL_DestroyRenderer(renderer_); }

    // Lists and draws one frame of the label in `colour`; true when it made a texture.
    bool Frame(SDL_Color colour)
    {
        frame_.Clear();
        texts_.Draw(label_, "Quiz night!", {10, 10, 400, 100}, 1.0f, colour);
        SDL_Rect area{};
        bool made = !frame_.ChangedArea(last_, area);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch);
            for (int x = 0; x < kWidth; ++x)
                row[x] = 0xFF000000u | (x * 7 % 256) << 16 | (y * 5 % 256) << 8 | (x + y) % 256;
        }
        frame_.Replay(renderer_);
        texts_.EndFrame();
        last_ = frame_;
        return made;
    }

    sdl::SurfacePtr Shown() const
    {
        return sdl::SurfacePtr(SDL_ConvertSurfaceFormat(target_.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }

    // The largest difference of a colour channel between two frames.
    static int LargestDifference(const SDL_Surface* a, const SDL_Surface* b)
    {
        int largest = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Uint32 p = PixelOf(a, x, y), q = PixelOf(b, x, y);
                for (int shift : {0, 8, 16})
                    largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                         static_cast<int>((q >> shift) & 0xFF)));
            }
        }
        return largest;
    }

    sdl::SurfacePtr target_;
    SDL_Renderer* renderer_;
    sdl::FontCache fonts_;
    sdl::DrawList frame_;
    sdl::DrawList last_;
    sdl::TextPainter texts_;
    ui::Text label_;
};

// A text kept in one colour gets a copy in that colour after a while, made once, and blended
// without tinting it leaves pixels at most two levels from the tinted copy's.
TEST_F(SdlTextPainterTest, ATextKeptInOneColourIsCopiedInItOnceAndLooksTheSame)
{
    const struct {
        const char* colour;
        SDL_Color tint;
    } cases[] = {
        {"ink", kInk},
        {"faded", {200, 180, 90, 140}},
        {"pressed", {209, 40, 40, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        Frame(c.tint);
        sdl::SurfacePtr tinted = Shown();
        int made = 0;
        for (int frame = 0; frame < 60; ++frame) made += Frame(c.tint) ? 1 : 0;
        EXPECT_EQ(made, 1);
        sdl::SurfacePtr coloured = Shown();
        int largest = LargestDifference(tinted.get(), coloured.get());
        EXPECT_LE(largest, 2);
    }
}

// A fade changes the colour every frame: that must not make a texture a frame.
TEST_F(SdlTextPainterTest, AColourChangingEveryFrameMakesNoTexture)
{
    Frame(kInk);
    int made = 0;
    for (int alpha = 255; alpha > 60; alpha -= 3) made += Frame({kInk.r, kInk.g, kInk.b, static_cast<Uint8>(alpha)});
    EXPECT_EQ(made, 0);
}

}  // namespace
