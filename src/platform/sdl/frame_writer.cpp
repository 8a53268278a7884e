/*
 * Writes picture pixels straight into the frame's surface when the renderer is SDL's software one.
 * Texture prepares pictures as streaming textures, the only kind Copy accepts. Copy then checks
 * the request, cuts it to clip and frame, flushes the renderer so drawing order holds, and blends
 * or copies the rows. A false result means nothing was written and the caller has to draw through
 * the renderer.
 */
#include "platform/sdl/frame_writer.h"

#include <cstring>

#include "platform/sdl/alpha_blend.h"

namespace sdl {

// A frame in another pixel format, one that needs locking or one drawn by another kind of renderer
// is stored as null, which makes Takes refuse every copy.
FrameWriter::FrameWriter(SDL_Renderer* renderer, SDL_Surface* frame)
    : renderer_(renderer),
      frame_(frame && frame->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(frame) && Reads(renderer)
                 ? frame
                 : nullptr),
      blends_(AlphaBlend::MatchesRenderer())
{
}

bool FrameWriter::Reads(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TexturePtr FrameWriter::Texture(SDL_Renderer* renderer, SDL_Surface* surface)
{
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) || !Reads(renderer))
        return TexturePtr(SDL_CreateTextureFromSurface(renderer, surface));
    TexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, surface->pixels, surface->pitch) != 0) return nullptr;
    // SDL_UpdateTexture carries pixels only, so the surface's colour, alpha and blend settings are
    // passed on separately.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceColorMod(surface, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(surface, &a);
    SDL_GetSurfaceBlendMode(surface, &blend);
    SDL_SetTextureColorMod(texture.get(), r, g, b);
    SDL_SetTextureAlphaMod(texture.get(), a);
    SDL_SetTextureBlendMode(texture.get(), blend);
    return texture;
}

bool FrameWriter::Copy(SDL_Texture* texture, const SDL_Rect& source, SDL_Point at, SDL_BlendMode blend)
{
    if (!Takes(texture, source, blend)) return false;
    SDL_Rect drawn{};
    // Cut reads the frame, so it relies on Takes having refused a null one. A copy wholly cut away
    // counts as done: there is nothing left for the renderer to draw.
    if (!Cut({at.x, at.y, source.w, source.h}, drawn)) return true;
    // Moves the cut back into the picture: a source at x 4, 32 wide, placed at -10 is drawn from 0
    // for 22 pixels, so reading starts at 4 + 0 + 10 = 14.
    const SDL_Rect from{source.x + drawn.x - at.x, source.y + drawn.y - at.y, drawn.w, drawn.h};
    // Calls the renderer still holds go to the frame first.
    if (SDL_RenderFlush(renderer_) != 0) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &from, &pixels, &pitch) != 0) return false;
    Write(static_cast<const Uint8*>(pixels), pitch, drawn, blend);
    SDL_UnlockTexture(texture);
    return true;
}

bool FrameWriter::Takes(SDL_Texture* texture, const SDL_Rect& source, SDL_BlendMode blend) const
{
    bool writes = blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && blends_);
    // Only the frame itself is reachable, not a texture drawn into.
    if (!frame_ || !writes || SDL_GetRenderTarget(renderer_)) return false;
    Uint32 format = 0;
    int access = 0, width = 0, height = 0;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    const SDL_Rect picture{0, 0, width, height};
    SDL_Rect inside{};
    // The source must lie wholly inside the picture: if intersecting changes it, the copy is
    // refused.
    return SDL_IntersectRect(&source, &picture, &inside) && SDL_RectEquals(&inside, &source);
}

// As SDL cuts a blit: to the clip, and to the frame.
bool FrameWriter::Cut(const SDL_Rect& placed, SDL_Rect& drawn) const
{
    SDL_Rect bounds{0, 0, frame_->w, frame_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&clip, &bounds, &bounds)) return false;
    }
    return SDL_IntersectRect(&placed, &bounds, &drawn);
}

void FrameWriter::Write(const Uint8* pixels, int pitch, const SDL_Rect& drawn, SDL_BlendMode blend)
{
    Uint8* target = static_cast<Uint8*>(frame_->pixels) + drawn.y * frame_->pitch + drawn.x * sizeof(Uint32);
    if (blend == SDL_BLENDMODE_BLEND) {
        AlphaBlend::Rows(reinterpret_cast<const Uint32*>(pixels), pitch, reinterpret_cast<Uint32*>(target),
                         frame_->pitch, drawn.w, drawn.h);
        return;
    }
    // Row by row, because the picture and the frame may have different pitches.
    for (int row = 0; row < drawn.h; ++row) {
        std::memcpy(target + row * frame_->pitch, pixels + row * pitch,
                    static_cast<std::size_t>(drawn.w) * sizeof(Uint32));
    }
}

}  // namespace sdl
