/*
 * Holds blending and copying done directly on a software renderer's surface against SDL's own
 * drawing, byte for byte. The checks widen step by step: AlphaBlend on raw rows, then one
 * FrameWriter copy under various clips and positions, then a whole scene drawn through
 * SceneRenderer. Each comparison starts both sides from equal pixels. Queued renderer commands are
 * flushed before pixels are read, since SDL may still be holding them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/sdl/alpha_blend.h"
#include "platform/sdl/frame_writer.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "scene/widget_demo.h"

namespace {

sdl::SurfacePtr Argb(int width, int height)
{
    return sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The pitch counts bytes, so the row is found before the cast to 32-bit pixels. The caller keeps y
// inside the surface.
Uint32* Row(SDL_Surface* surface, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

// Where two frames of one size first differ, or "" where they hold the same bytes.
std::string FirstDifference(SDL_Surface* got, SDL_Surface* want)
{
    // The size is taken from the wanted frame, so the other must be at least as large. Whole
    // 32-bit values are compared, alpha included.
    for (int y = 0; y < want->h; ++y) {
        for (int x = 0; x < want->w; ++x) {
            if (Row(got, y)[x] != Row(want, y)[x])
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "";
}

// Every alpha over every pair of source and target channel values, each channel with another
// pairing, the target's alpha included; four pixels at a time and fewer.
TEST(SdlAlphaBlend, BlendsEveryAlphaOverEveryPixelAsSdlsOwnBlit)
{
#if defined(__x86_64__)
    // On x86-64 a mismatch fails the test; on other processors it skips it, since SDL's blit is
    // then used for the copies.
    ASSERT_TRUE(sdl::AlphaBlend::MatchesRenderer());
#endif
    if (!sdl::AlphaBlend::MatchesRenderer()) GTEST_SKIP() << "SDL's own blit draws every copy here";
    sdl::SurfacePtr picture = Argb(256, 256);
    sdl::SurfacePtr bySdl = Argb(256, 256);
    sdl::SurfacePtr byRows = Argb(256, 256);
    sdl::SurfacePtr byOnes = Argb(256, 256);
    // SDL_BlitSurface takes the blend mode from the source surface. SDL's result lands in bySdl,
    // the other two targets are blended by AlphaBlend.
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    for (Uint32 alpha = 0; alpha < 256; ++alpha) {
        for (Uint32 s = 0; s < 256; ++s) {
            for (Uint32 d = 0; d < 256; ++d) {
                // Row s and column d give one pairing per pixel: red blends s over d, green d over
                // s, and blue a third mix. For s 16 and d 200 the source holds red 16, green 200,
                // blue 74, and the target holds alpha 112, red 200, green 16, blue 55.
                Row(picture.get(), static_cast<int>(s))[d] = alpha << 24 | s << 16 | d << 8 | (s ^ 0x5A);
                Row(bySdl.get(), static_cast<int>(s))[d] = (s * 7 & 0xFF) << 24 | d << 16 | s << 8 | (255 - d);
            }
        }
        // Both copies are taken before the blit changes bySdl. The surfaces have one size and
        // format, so one pitch fits all three.
        std::memcpy(byRows->pixels, bySdl->pixels, static_cast<std::size_t>(bySdl->pitch) * 256);
        std::memcpy(byOnes->pixels, bySdl->pixels, static_cast<std::size_t>(bySdl->pitch) * 256);
        ASSERT_EQ(SDL_BlitSurface(picture.get(), nullptr, bySdl.get(), nullptr), 0);
        sdl::AlphaBlend::Rows(Row(picture.get(), 0), picture->pitch, Row(byRows.get(), 0), byRows->pitch, 256, 256);
        // Runs of one, two and three pixels in turn, as the ends of rows are.
        for (int x = 0, run = 1; x < 256; x += run, run = run % 3 + 1) {
            // The runs start at x 0, 1, 3, 6, 7, 9 and so on. The last one starts at x 255 with a
            // length of 3 and is cut to 1, so it stays inside the row.
            sdl::AlphaBlend::Rows(Row(picture.get(), 0) + x, picture->pitch, Row(byOnes.get(), 0) + x, byOnes->pitch,
                                  std::min(run, 256 - x), 256);
        }
        // Stops at the first alpha that fails, as the following ones would mostly repeat the
        // message.
        ASSERT_EQ(FirstDifference(byRows.get(), bySdl.get()), "") << "alpha " << alpha;
        ASSERT_EQ(FirstDifference(byOnes.get(), bySdl.get()), "") << "alpha " << alpha << ", a few at a time";
    }
}

constexpr int kSide = 64;

// A picture with alpha rising to the right and colours of every kind, fully clear and fully
// opaque runs included, so that a pixel blended wrong or taken from the wrong place shows.
sdl::SurfacePtr Picture()
{
    sdl::SurfacePtr picture = Argb(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The first eight columns are clear and the last eight opaque. Between them alpha
            // jumps from pixel to pixel: at (10, 20) it is (370 + 220) % 256 = 78.
            Uint32 alpha = x < 8 ? 0 : x >= 56 ? 255 : static_cast<Uint32>((x * 37 + y * 11) % 256);
            Row(picture.get(), y)[x] = alpha << 24 | (x * 7 % 256) << 16 | (y * 5 % 256) << 8 | (x + y * 3) % 256;
        }
    }
    return picture;
}

// The same copy made by SDL into one frame and by the writer into another, over the same
// pixels, after the same fill queued with the renderer.
class TwoFrames {
public:
    TwoFrames() : bySdl_(Argb(kSide, kSide)), byWriter_(Argb(kSide, kSide))
    {
        sdlRenderer_ = SDL_CreateSoftwareRenderer(bySdl_.get());
        writerRenderer_ = SDL_CreateSoftwareRenderer(byWriter_.get());
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // The unsigned product wraps around and scatters the bits, so the pixels
                // underneath vary in all four channels, alpha too. Both frames get the same value.
                Uint32 below = static_cast<Uint32>(x * 2654435761u ^ y * 40503u);
                Row(bySdl_.get(), y)[x] = below;
                Row(byWriter_.get(), y)[x] = below;
            }
        }
        sdl::SurfacePtr picture = Picture();
        // A texture belongs to the renderer that made it, so the picture is loaded once for each.
        sdlPicture_ = sdl::FrameWriter::Texture(sdlRenderer_, picture.get());
        writerPicture_ = sdl::FrameWriter::Texture(writerRenderer_, picture.get());
    }
    ~TwoFrames()
    {
        // Members are destroyed after this body, when the renderers would already be gone. The
        // textures are therefore released by hand first; the surfaces go last.
        sdlPicture_.reset();
        writerPicture_.reset();
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_DestroyRenderer(writerRenderer_);
    }

    // True when the writer took the copy.
    bool Copy(const SDL_Rect& source, SDL_Point at, SDL_BlendMode blend, const SDL_Rect* clip)
    {
        // The strip crosses rows 20 to 25 and is still in the renderer's queue when the copy is
        // made. The writer has to let it reach the surface first, or the strip would end up on top
        // of the copy.
        const SDL_Rect strip{0, 20, kSide, 6};
        for (SDL_Renderer* renderer : {sdlRenderer_, writerRenderer_}) {
            SDL_RenderSetClipRect(renderer, clip);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 200, 40, 90, 255);
            SDL_RenderFillRect(renderer, &strip);
        }
        // SDL reads the blend mode from the texture, while the writer gets it as an argument.
        SDL_SetTextureBlendMode(sdlPicture_.get(), blend);
        // The target has the size of the source, so SDL does not scale either.
        const SDL_Rect target{at.x, at.y, source.w, source.h};
        SDL_RenderCopy(sdlRenderer_, sdlPicture_.get(), &source, &target);
        SDL_RenderFlush(sdlRenderer_);
        sdl::FrameWriter writer(writerRenderer_, byWriter_.get());
        bool taken = writer.Copy(writerPicture_.get(), source, at, blend);
        SDL_RenderFlush(writerRenderer_);
        return taken;
    }

    SDL_Surface* BySdl() const { return bySdl_.get(); }
    SDL_Surface* ByWriter() const { return byWriter_.get(); }

private:
    sdl::SurfacePtr bySdl_, byWriter_;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Renderer* writerRenderer_ = nullptr;
    sdl::TexturePtr sdlPicture_, writerPicture_;
};

TEST(SdlFrameWriter, ACopyItTakesLeavesTheBytesSdlLeaves)
{
    const SDL_Rect half{4, 10, 30, 16};
    const SDL_Rect nowhere{-2, -2, 1, 1};
    // The copies cover cutting at the frame and at the clip. At (-13, -7) a 40 x 40 cut keeps 27 x
    // 33 pixels, read from 13 columns and 7 rows further into the source; at (41, 50) it keeps 23
    // x 14.
    const struct {
        const char* copy;
        SDL_Rect source;
        SDL_Point at;
        const SDL_Rect* clip;
    } cases[] = {
        {"the whole picture", {0, 0, kSide, kSide}, {0, 0}, nullptr},
        {"a cut of odd width, elsewhere", {5, 3, 37, 21}, {11, 29}, nullptr},
        {"one pixel", {60, 60, 1, 1}, {2, 3}, nullptr},
        {"past the left and top edges", {0, 0, 40, 40}, {-13, -7}, nullptr},
        {"past the right and bottom edges", {10, 10, 40, 40}, {41, 50}, nullptr},
        {"wholly off the frame", {0, 0, 20, 20}, {70, 5}, nullptr},
        {"under a clip", {0, 0, kSide, kSide}, {0, 0}, &half},
        {"under a clip it misses", {0, 0, 10, 10}, {50, 50}, &half},
        {"under a clip that lets nothing through", {0, 0, kSide, kSide}, {0, 0}, &nowhere},
    };
    for (SDL_BlendMode blend : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.copy) + (blend == SDL_BLENDMODE_BLEND ? ", blended" : ", unblended"));
            TwoFrames frames;
            // The writer has to report the copy as taken even where the clip or the frame's edge
            // leaves nothing to draw.
            EXPECT_TRUE(frames.Copy(c.source, c.at, blend, c.clip));
            EXPECT_EQ(FirstDifference(frames.ByWriter(), frames.BySdl()), "");
        }
    }
}

TEST(SdlFrameWriter, LeavesToTheRendererWhatItCannotReadOrWrite)
{
    sdl::SurfacePtr frame = Argb(kSide, kSide);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame.get());
    sdl::SurfacePtr picture = Picture();
    const SDL_Rect whole{0, 0, kSide, kSide};
    {
        // The textures and writers live in this inner block, so they are gone before the renderer
        // is destroyed below.
        sdl::TexturePtr readable = sdl::FrameWriter::Texture(renderer, picture.get());
        sdl::TexturePtr unreadable(SDL_CreateTextureFromSurface(renderer, picture.get()));
        sdl::TexturePtr drawnInto(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSide, kSide));
        sdl::FrameWriter writer(renderer, frame.get());
        // Without a surface there is nothing to write into, even for a readable texture.
        sdl::FrameWriter unreached(renderer, nullptr);
        EXPECT_FALSE(writer.Copy(unreadable.get(), whole, {0, 0}, SDL_BLENDMODE_BLEND));
        EXPECT_FALSE(unreached.Copy(readable.get(), whole, {0, 0}, SDL_BLENDMODE_BLEND));
        EXPECT_FALSE(writer.Copy(readable.get(), whole, {0, 0}, SDL_BLENDMODE_ADD));
        // Starting at 10 with a side of 64, the source ends at 74, past the picture's edge at 64.
        EXPECT_FALSE(writer.Copy(readable.get(), {10, 10, kSide, kSide}, {0, 0}, SDL_BLENDMODE_BLEND));
        // While the renderer draws into a texture, the frame is not where it draws.
        SDL_SetRenderTarget(renderer, drawnInto.get());
        EXPECT_FALSE(writer.Copy(readable.get(), whole, {0, 0}, SDL_BLENDMODE_BLEND));
        SDL_SetRenderTarget(renderer, nullptr);
        // The same writer takes the copy once the target is the frame again: the target is looked
        // at for each copy, and earlier refusals leave no mark.
        EXPECT_TRUE(writer.Copy(readable.get(), whole, {0, 0}, SDL_BLENDMODE_BLEND));
    }
    SDL_DestroyRenderer(renderer);
}

// A busy screen of every widget kind (panels with rims and shadows, pictures, texts, a ring)
// drawn whole, then slid by a pixel and drawn whole again, through the writer and by SDL alone.
TEST(SdlFrameWriter, AScreenDrawnThroughItMatchesOneDrawnBySdlAlone)
{
    engine::Log::SetEcho(false);
    for (SDL_Point size : {SDL_Point{540, 960}, SDL_Point{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        engine::Scene scene;
        WidgetDemo::Build(scene.Root(), std::string(TRIVEXA_SOURCE_DIR) + "/assets", nullptr);
        scene.Load();
        sdl::SurfacePtr bySdl = Argb(size.x, size.y);
        sdl::SurfacePtr byWriter = Argb(size.x, size.y);
        SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(bySdl.get());
        SDL_Renderer* writerRenderer = SDL_CreateSoftwareRenderer(byWriter.get());
        {
            std::string assets = std::string(TRIVEXA_SOURCE_DIR) + "/assets";
            sdl::SceneRenderer alone(sdlRenderer, assets);
            // Given the surface, this renderer can write into it; the other has just the SDL
            // renderer to draw with. Both are destroyed at the end of the block, ahead of the SDL
            // renderers they use.
            sdl::SceneRenderer written(writerRenderer, assets, byWriter.get());
            sdl::Letterbox fit(size.x, size.y);
            // The third round goes back to the first position, so anything kept from the earlier
            // frames is tried against a scene that has changed twice.
            for (float slide : {0.0f, 1.0f, 0.0f}) {
                scene.Root().rect.anchoredPosition.x = slide;
                for (auto [renderer, frame] : {std::pair{&alone, bySdl.get()}, std::pair{&written, byWriter.get()}}) {
                    // Both frames start from one colour, so nothing of the previous round is left
                    // to differ or to hide a difference.
                    SDL_FillRect(frame, nullptr, 0xFF1E1740u);
                    renderer->Draw(scene, fit);
                    renderer->Replay();
                    renderer->EndFrame();
                }
                SDL_RenderFlush(sdlRenderer);
                SDL_RenderFlush(writerRenderer);
                EXPECT_EQ(FirstDifference(byWriter.get(), bySdl.get()), "") << "slid by " << slide;
            }
        }
        SDL_DestroyRenderer(sdlRenderer);
        SDL_DestroyRenderer(writerRenderer);
    }
    engine::Log::SetEcho(true);
}

}  // namespace
