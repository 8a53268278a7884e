#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_handles.h"

namespace sdl {

// Untinted copies on whole pixels written straight into a frame the game owns (the offscreen
// one), where SDL's software renderer would blit them a pixel or eight bytes at a time: blended
// by AlphaBlend, copied unblended row by row. The bytes are SDL's own. That renderer keeps a
// streaming texture as the very pixels it blits from, so reading them costs no copy of a picture.
class FrameWriter {
public:
    // `frame`: the surface `renderer` draws into; null where the game cannot reach it.
    FrameWriter(SDL_Renderer* renderer, SDL_Surface* frame);

    // Whether textures made by Texture on `renderer` can be read by Copy.
    static bool Reads(SDL_Renderer* renderer);
    // A texture of `surface`, as SDL_CreateTextureFromSurface makes it; on the software renderer
    // one that Copy can read.
    static TexturePtr Texture(SDL_Renderer* renderer, SDL_Surface* surface);
    // Copies `source` of `texture` unscaled, blended by `blend` (none or blend), with its top-left
    // corner at `at`, cut to the renderer's clip; false when it is left to the renderer.
    bool Copy(SDL_Texture* texture, const SDL_Rect& source, SDL_Point at, SDL_BlendMode blend);

private:
    // Whether the copy is one this can make: into the frame, from a readable picture, inside it.
    bool Takes(SDL_Texture* texture, const SDL_Rect& source, SDL_BlendMode blend) const;
    // The part of `placed` drawn; false when none is.
    bool Cut(const SDL_Rect& placed, SDL_Rect& drawn) const;
    void Write(const Uint8* pixels, int pitch, const SDL_Rect& drawn, SDL_BlendMode blend);

    SDL_Renderer* renderer_;
    SDL_Surface* frame_;
    bool blends_;  // whether AlphaBlend leaves SDL's bytes here
};

}  // namespace sdl
