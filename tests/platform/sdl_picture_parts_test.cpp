/*
 * Checks that a picture drawn through PictureParts leaves the same pixels as one plain SDL copy.
 * Synthetic pictures with known transparent, soft and opaque areas are drawn onto a many-coloured
 * backdrop by a software renderer, once each way, and the two targets are compared. The pictures
 * are computed from formulas, so the expected visible rectangle follows from the same numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/picture_parts.h"
#include "platform/sdl/sdl_handles.h"

namespace {

// Side of the square targets. It must hold the largest picture at its offset: 20 + 160 = 180
// across and 30 + 120 = 150 down.
constexpr int kSize = 200;

// Returns a reference, so it serves for writing and reading. The surface must have 32 bits a
// pixel.
Uint32& PixelOf(SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
}

sdl::SurfacePtr Surface(int width, int height)
{
    return sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

// A target of every colour, so that a wrongly blended pixel shows.
sdl::SurfacePtr Backdrop()
{
    sdl::SurfacePtr target = Surface(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            PixelOf(target.get(), x, y) = 0xFF000000u | (x * 7 % 256) << 16 | (y * 5 % 256) << 8 | (x + y) % 256;
    }
    return target;
}

// A transparent border, a soft rim, an opaque middle with a see-through hole off its centre.
sdl::SurfacePtr Badge()
{
    sdl::SurfacePtr picture = Surface(160, 120);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            // How far the pixel lies inside the nearest border; negative means on it. The borders
            // are 10 left, 14 top, 6 right and 4 bottom, all different so that mixed-up sides
            // show.
            int edge = std::min({x - 10, y - 14, picture->w - 1 - x - 6, picture->h - 1 - y - 4});
            // The rim rises from alpha 10 at edge 0 to 220 at edge 7, and from edge 8 on the
            // picture is opaque.
            Uint32 alpha = edge < 0 ? 0 : edge < 8 ? 30 * edge + 10 : 255;
            if (x > 100 && x < 112 && y > 30 && y < 50) alpha = 90;
            PixelOf(picture.get(), x, y) = alpha << 24 | (x * 3 % 256) << 16 | (y * 11 % 256) << 8 | (x * y) % 256;
        }
    }
    return picture;
}

sdl::SurfacePtr Opaque()
{
    sdl::SurfacePtr picture = Surface(120, 90);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x)
            PixelOf(picture.get(), x, y) = 0xFF000000u | (x * 5 % 256) << 16 | (y * 9 % 256);
    }
    return picture;
}

std::string FirstDifference(SDL_Surface* got, SDL_Surface* want)
{
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The mask drops the alpha byte, so only colour is compared.
            if ((PixelOf(got, x, y) & 0xFFFFFF) != (PixelOf(want, x, y) & 0xFFFFFF))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

// `part` of the picture, corner at (20, 30), tinted: through its parts, or as one copy blended
// as a picture of its kind always was (opaque ones unblended).
sdl::SurfacePtr Drawn(SDL_Surface* picture, const SDL_Rect& part, SDL_Color tint, bool inParts)
{
    sdl::SurfacePtr target = Backdrop();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    {
        // The block around this frees the texture before SDL_DestroyRenderer, which destroys the
        // textures a renderer still has and would leave this handle dangling.
        sdl::TexturePtr texture(SDL_CreateTextureFromSurface(renderer, picture));
        sdl::PictureParts parts(picture);
        SDL_SetTextureBlendMode(texture.get(), parts.Opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture.get(), tint.a);
        if (inParts) {
            sdl::DrawList frame;
            // Copy gets no renderer: its calls go into the draw list and reach the target at
            // Replay, so the texture must live until then.
            parts.Copy(frame, texture.get(), part, {20, 30}, tint);
            frame.Replay(renderer);
        } else {
            // The part lands where it would lie in the whole picture: a part at (30, 5) goes to
            // (50, 35).
            SDL_Rect at{20 + part.x, 30 + part.y, part.w, part.h};
            SDL_RenderCopy(renderer, texture.get(), &part, &at);
        }
    }
    SDL_DestroyRenderer(renderer);
    return target;
}

TEST(SdlPictureParts, APictureCopiedInPartsLeavesThePixelsOfOneCopy)
{
    sdl::SurfacePtr badge = Badge();
    sdl::SurfacePtr opaque = Opaque();
    // The cuts cross different areas. The one at (40, 40) ends before the hole and the rim, so it
    // is opaque throughout; the 12-wide one keeps just two columns of the rim.
    const struct {
        const char* name;
        SDL_Surface* picture;
        SDL_Rect part;
        SDL_Color tint;
    } cases[] = {
        {"whole", badge.get(), {0, 0, 160, 120}, {255, 255, 255, 255}},
        {"tinted", badge.get(), {0, 0, 160, 120}, {43, 34, 80, 255}},
        {"faded", badge.get(), {0, 0, 160, 120}, {200, 180, 90, 140}},
        {"cut through the middle", badge.get(), {30, 5, 100, 70}, {255, 255, 255, 255}},
        {"cut inside the opaque middle", badge.get(), {40, 40, 50, 60}, {210, 210, 210, 255}},
        {"cut in the border", badge.get(), {0, 0, 12, 120}, {255, 255, 255, 255}},
        {"opaque", opaque.get(), {0, 0, 120, 90}, {255, 255, 255, 255}},
        {"opaque and faded", opaque.get(), {10, 0, 100, 90}, {180, 200, 255, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdl::SurfacePtr inParts = Drawn(c.picture, c.part, c.tint, true);
        sdl::SurfacePtr once = Drawn(c.picture, c.part, c.tint, false);
        EXPECT_EQ(FirstDifference(inParts.get(), once.get()), "");
    }
}

TEST(SdlPictureParts, TheVisiblePartLeavesOutTheTransparentBorder)
{
    sdl::SurfacePtr badge = Badge();
    sdl::PictureParts parts(badge.get());
    const SDL_Rect& visible = parts.Visible();
    EXPECT_EQ(visible.x, 10);
    EXPECT_EQ(visible.y, 14);
    // The last visible column is 153, where edge is 0 and alpha is 10, so the exclusive end is
    // 154.
    EXPECT_EQ(visible.x + visible.w, 160 - 6);
    EXPECT_EQ(visible.y + visible.h, 120 - 4);
    EXPECT_FALSE(parts.Opaque());
    sdl::SurfacePtr opaque = Opaque();
    EXPECT_TRUE(sdl::PictureParts(opaque.get()).Opaque());
}

}  // namespace
