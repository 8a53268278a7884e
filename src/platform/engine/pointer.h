#pragma once

#include "platform/engine/geometry.h"

namespace engine {

// The pointer (mouse or finger) as the backends report it, in reference-screen coordinates.
class Pointer {
public:
    static Vec2 Position() { return position_; }
    static bool Held() { return held_; }
    static bool WentDown() { return wentDown_; }
    static bool WentUp() { return wentUp_; }

    // Backends: report what happened since the last frame.
    static void Press(Vec2 at);
    static void MoveTo(Vec2 at);
    static void Release(Vec2 at);
    // Called after each frame: down and up last one frame.
    static void EndFrame();
    static void Reset();

private:
    static inline Vec2 position_{};
    static inline bool held_ = false;
    static inline bool wentDown_ = false;
    static inline bool wentUp_ = false;
};

}  // namespace engine
