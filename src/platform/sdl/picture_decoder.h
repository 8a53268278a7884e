#pragma once

#include <cstddef>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace sdl {

// Decodes pictures for PictureScaler, which makes every drawn copy in ARGB8888. An 8-bit colour
// PNG (the backgrounds) is read row by row straight into one ARGB8888 surface, so a full-screen
// picture never sits in memory twice; a palette PNG (the icons, every question picture) is kept
// one byte a pixel, a quarter of the room while it waits to be scaled again. Every other kind
// goes through SDL_image and a conversion. The pixels are SDL_image's once in ARGB8888.
class PictureDecoder {
public:
    // Null on failure, with the reason in SDL_GetError().
    static SurfacePtr Decode(const void* bytes, std::size_t size);
    static SurfacePtr DecodeFile(const std::string& path);
};

}  // namespace sdl
