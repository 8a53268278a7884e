#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/panel_painter.h"

namespace {

SDL_Color At(SDL_Surface* surface, int x, int y)
{
    Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel),
            static_cast<Uint8>(pixel >> 24)};
}

// An orange panel with a dark outline and a soft shadow below it.
sdl::PanelLook ShadowedLook(int width, int height, int radius)
{
    sdl::PanelLook look;
    look.width = width;
    look.height = height;
    look.radius = radius;
    look.face = {255, 159, 28, 255};
    look.outlineWidth = 4;
    look.outline = {43, 34, 80, 255};
    look.shadowOffset = 10;
    look.shadowBlur = 16;
    look.shadow = {43, 34, 80, 64};
    return look;
}

TEST(SdlPanelPainter, RoundedCornersOutlineAndAShadowBelow)
{
    sdl::PanelLook look = ShadowedLook(200, 100, 40);
    sdl::SurfacePtr picture = sdl::PanelPainter::Rasterize(look);
    ASSERT_TRUE(picture);
    int m = look.Margin();
    ASSERT_EQ(picture->w, 200 + 2 * m);
    ASSERT_EQ(picture->h, 100 + 2 * m);

    SDL_Color centre = At(picture.get(), m + 100, m + 50);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 159);
    EXPECT_EQ(centre.a, 255);
    SDL_Color rim = At(picture.get(), m + 1, m + 50);  // inside the 4-pixel outline
    EXPECT_EQ(rim.r, 43);
    EXPECT_EQ(rim.a, 255);
    // The rect's own corner lies outside the rounding: only faint shadow there, never the face.
    EXPECT_LT(At(picture.get(), m, m).a, 40);
    // The shadow falls below the panel, not above it.
    int below = At(picture.get(), m + 100, m + 100 + 4).a;
    int above = At(picture.get(), m + 100, m - 4).a;
    EXPECT_GT(below, 20);
    EXPECT_LT(above, below / 2);
    // The anti-aliased edge is partly covered.
    SDL_Color edge = At(picture.get(), m + 100, m);
    EXPECT_GT(edge.a, 60);
}

// A target of every colour, so that a wrongly blended pixel shows.
sdl::SurfacePtr Backdrop()
{
    sdl::SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < target->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < target->w; ++x)
            row[x] = 0xFF000000u | (x * 7 % 256) << 16 | (y * 5 % 256) << 8 | (x + y) % 256;
    }
    return target;
}

std::string FirstDifference(SDL_Surface* got, SDL_Surface* want)
{
    for (int y = 0; y < want->h; ++y) {
        for (int x = 0; x < want->w; ++x) {
            SDL_Color a = At(got, x, y);
            SDL_Color b = At(want, x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

// However a panel is cut into calls (an unblended inside, a blended rim), it leaves the very
// pixels of its whole picture blended at its place.
TEST(SdlPanelPainter, APanelDrawnInPartsLeavesThePixelsOfItsWholePicture)
{
    sdl::PanelLook shadowed = ShadowedLook(220, 140, 30);
    sdl::PanelLook plain = shadowed;
    plain.outlineWidth = 0;
    plain.shadowOffset = 0;
    sdl::PanelLook seeThrough = shadowed;
    seeThrough.face.a = 200;
    for (const sdl::PanelLook& look : {shadowed, plain, seeThrough}) {
        SCOPED_TRACE(look.Key());
        sdl::SurfacePtr drawn = Backdrop();
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(drawn.get());
        sdl::DrawList frame;
        {
            sdl::PanelPainter painter(renderer, frame);
            painter.Draw({90, 70}, look);
            frame.Replay(renderer);
        }
        SDL_DestroyRenderer(renderer);

        sdl::SurfacePtr want = Backdrop();
        sdl::SurfacePtr picture = sdl::PanelPainter::Rasterize(look);
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect at{90 - look.Margin(), 70 - look.Margin(), picture->w, picture->h};
        SDL_BlitSurface(picture.get(), nullptr, want.get(), &at);
        EXPECT_EQ(FirstDifference(drawn.get(), want.get()), "");
    }
}

}  // namespace
