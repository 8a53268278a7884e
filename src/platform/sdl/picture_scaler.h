#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_handles.h"

namespace sdl {

// Scales pictures down (or up) once, with good quality: halving steps first, so a large
// icon drawn small does not shimmer, then a bilinear stretch to the exact size.
class PictureScaler {
public:
    // `source` in any format; the copy is ARGB8888. Null on failure.
    static SurfacePtr Scale(SDL_Surface* source, int width, int height);
};

}  // namespace sdl
