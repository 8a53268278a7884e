#pragma once

#include "platform/engine/geometry.h"

namespace sdl {

// Fits the reference screen into an output of any size: scaled uniformly, centred, with bars
// on the two sides that are left over.
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int outputWidth, int outputHeight);

    float Scale() const { return scale_; }
    // The reference screen's place on the output, in output pixels.
    engine::Rect Viewport() const { return viewport_; }

    engine::Rect ToOutput(const engine::Rect& reference) const;
    engine::Vec2 ToOutput(engine::Vec2 reference) const;
    // Output pixels back to reference coordinates (points on the bars land outside 0..size).
    engine::Vec2 ToReference(engine::Vec2 output) const;

private:
    float scale_ = 1;
    engine::Rect viewport_{};
};

}  // namespace sdl
