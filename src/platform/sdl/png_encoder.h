#pragma once

#include <string>

struct SDL_Surface;

namespace sdl {

// PNG bytes of a surface, in memory.
class PngEncoder {
public:
    // Empty when encoding failed (the reason is in SDL_GetError()).
    static std::string Encode(SDL_Surface* surface);
};

}  // namespace sdl
