/*
 * Measures time between ticks with SDL's performance counter; a zero stamp marks the first tick,
 * and results stay within 0 to 0.1 seconds.
 */
#include "platform/sdl/frame_clock.h"

#include <SDL.h>

#include <algorithm>

namespace sdl {

double FrameClock::Tick()
{
    std::uint64_t now = SDL_GetPerformanceCounter();
    double seconds = last_ == 0 ? kFirstFrame
                                : static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return Clamp(seconds);
}

double FrameClock::Clamp(double seconds) { return std::clamp(seconds, 0.0, kLongestFrame); }

}  // namespace sdl
