#include <gtest/gtest.h>

#include "platform/sdl/panel_painter.h"

namespace {

SDL_Color At(SDL_Surface* surface, int x, int y)
{
    Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    return {static_cast<Uint8>(pixel >> 16), static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel),
            static_cast<Uint8>(pixel >> 24)};
}

TEST(SdlPanelPainter, RoundedCornersOutlineAndAShadowBelow)
{
    sdl::PanelLook look;
    look.width = 200;
    look.height = 100;
    look.radius = 40;
    look.face = {255, 159, 28, 255};
    look.outlineWidth = 4;
    look.outline = {43, 34, 80, 255};
    look.shadowOffset = 10;
    look.shadowBlur = 16;
    look.shadow = {43, 34, 80, 64};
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

}  // namespace
