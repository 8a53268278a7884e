#pragma once

namespace engine {

// The one game clock. The SDL backend feeds it real frame durations; the headless backend
// advances it by whatever step a test asks for.
class GameTime {
public:
    static double Now() { return now_; }
    static float DeltaTime() { return delta_; }
    static long FrameCount() { return frame_; }

private:
    friend class Scene;
    static void Advance(double seconds);
    static void Reset();

    static inline double now_ = 0;
    static inline float delta_ = 0;
    static inline long frame_ = 0;
};

}  // namespace engine
