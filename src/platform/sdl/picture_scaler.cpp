/*
 * Makes an ARGB8888 copy of a picture at a wanted size, converting the format first because SDL's
 * linear stretch needs both surfaces in the same one.
 */
#include "platform/sdl/picture_scaler.h"

namespace sdl {
namespace {

SurfacePtr Blank(int width, int height)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

SurfacePtr Stretch(SDL_Surface* from, int width, int height)
{
    SurfacePtr to = Blank(width, height);
    if (!to) return nullptr;
    SDL_Rect whole{0, 0, width, height};
    if (SDL_SoftStretchLinear(from, nullptr, to.get(), &whole) != 0) return nullptr;
    return to;
}

}  // namespace

SurfacePtr PictureScaler::Scale(SDL_Surface* source, int width, int height)
{
    if (!source || width <= 0 || height <= 0) return nullptr;
    SurfacePtr step;
    SDL_Surface* current = source;
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888) {
        step.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!step) return nullptr;
        current = step.get();
    }
    // Going from 1000 to 100 each way, it halves to 500 and 250, then stops since 125 is under
    // 200.
    while (current->w / 2 >= width * 2 && current->h / 2 >= height * 2) {
        // The old step is freed only by the assignment, after Stretch has read it.
        step = Stretch(current, current->w / 2, current->h / 2);
        if (!step) return nullptr;
        current = step.get();
    }
    return Stretch(current, width, height);
}

}  // namespace sdl
