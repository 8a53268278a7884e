/*
 * Keeps pictures of blended copies already flattened onto one colour. A lookup goes by the
 * texture's address, the cut, the tint and the colour below; a miss draws the picture once through
 * the renderer, and a hit only stamps it with the current frame count. Lookup and expiry share a
 * running pixel total, which bounds what is held. The frame count moves only in EndFrame, so
 * pictures age only as that is called.
 */
#include "platform/sdl/flat_copies.h"

#include "platform/sdl/frame_writer.h"

namespace sdl {
namespace {

// A picture last used at count 10 is still kept at 130 and dropped when EndFrame reaches 131.
constexpr long kKeepFrames = 120;
// A screen's worth of small pictures at the scene's own size.
constexpr long kMostPixels = 1024L * 1024;

Uint32 Packed(SDL_Color c)
{
    return static_cast<Uint32>(c.r) << 24 | static_cast<Uint32>(c.g) << 16 | static_cast<Uint32>(c.b) << 8 | c.a;
}

}  // namespace

// The cut's width and height sit at places 3 and 4 of the key, where EndFrame reads them to give
// the pixels back.
FlatCopies::Key FlatCopies::KeyOf(SDL_Texture* texture, const SDL_Rect& source, SDL_Color tint, SDL_Color under)
{
    return {texture, source.x, source.y, source.w, source.h, Packed(tint), Packed(under)};
}

SDL_Texture* FlatCopies::Flattened(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, SDL_Color tint,
                                   SDL_Color under)
{
    Key key = KeyOf(texture, source, tint, under);
    auto found = flat_.find(key);
    if (found == flat_.end()) {
        long pixels = static_cast<long>(source.w) * source.h;
        // Nothing is evicted to make room: once the total would pass the bound, new pictures are
        // refused until EndFrame or Clear frees some.
        if (pixels_ + pixels > kMostPixels) return nullptr;
        TexturePtr made = Make(renderer, texture, source, tint, under);
        if (!made) return nullptr;
        pixels_ += pixels;
        found = flat_.emplace(key, Flat{std::move(made), frameCount_}).first;
    }
    found->second.lastUsed = frameCount_;
    // The cache still owns the texture, so the pointer holds only until EndFrame or Clear drops
    // its entry.
    return found->second.texture.get();
}

// Drawn as the frame draws them, a fill and then the copy, so each pixel is the one the frame
// would hold.
TexturePtr FlatCopies::Make(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, SDL_Color tint,
                            SDL_Color under)
{
    TexturePtr flat(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, source.w, source.h));
    if (!flat) return nullptr;
    SDL_SetTextureBlendMode(flat.get(), SDL_BLENDMODE_NONE);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    // The clip is read before the target changes and set back after the target returns, because it
    // applies to the current target.
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_SetRenderTarget(renderer, flat.get());
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_FRect whole{0, 0, static_cast<float>(source.w), static_cast<float>(source.h)};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, under.r, under.g, under.b, under.a);
    SDL_RenderFillRectF(renderer, &whole);
    SDL_BlendMode own = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &own);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(renderer, texture, &source, &whole);
    SDL_SetTextureBlendMode(texture, own);
    // This must come before the target is switched back, since ReadBack reads whatever is the
    // current target. If reading fails, the picture drawn into is returned, and FrameWriter leaves
    // it to the renderer because it is not a streaming texture.
    SurfacePtr pixels = FrameWriter::Reads(renderer) ? ReadBack(renderer, source.w, source.h) : nullptr;
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    if (!pixels) return flat;
    // Kept as a picture the frame writer can read, in place of the one drawn into.
    TexturePtr readable = FrameWriter::Texture(renderer, pixels.get());
    if (readable) SDL_SetTextureBlendMode(readable.get(), SDL_BLENDMODE_NONE);
    return readable;
}

SurfacePtr FlatCopies::ReadBack(SDL_Renderer* renderer, int width, int height)
{
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!pixels ||
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) != 0)
        return nullptr;
    return pixels;
}

void FlatCopies::EndFrame()
{
    ++frameCount_;
    for (auto entry = flat_.begin(); entry != flat_.end();) {
        if (frameCount_ - entry->second.lastUsed <= kKeepFrames) {
            ++entry;
            continue;
        }
        pixels_ -= static_cast<long>(std::get<3>(entry->first)) * std::get<4>(entry->first);
        entry = flat_.erase(entry);
    }
}

void FlatCopies::Clear()
{
    flat_.clear();
    pixels_ = 0;
}

}  // namespace sdl
