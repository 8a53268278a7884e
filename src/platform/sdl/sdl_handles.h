/*
 * Gives SDL surfaces and textures a single owner each, which releases them through the matching
 * SDL call when reset or destroyed.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace sdl {

// Owning handles for SDL objects.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace sdl
