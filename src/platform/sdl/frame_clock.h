#pragma once

#include <cstdint>

namespace sdl {

// Real time between frames, for the game clock. A long stall (a dragged window, a debugger)
// counts as one short frame, so timers do not leap.
class FrameClock {
public:
    static constexpr double kLongestFrame = 0.1;
    static constexpr double kFirstFrame = 1.0 / 60.0;

    // Seconds since the last call (the first call gives one 60th of a second).
    double Tick();
    static double Clamp(double seconds);

private:
    std::uint64_t last_ = 0;
};

}  // namespace sdl
