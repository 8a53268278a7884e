/*
 * Moves the shared clock: time, delta and frame count change together, once per Advance.
 */
#include "platform/engine/game_time.h"

namespace engine {

void GameTime::Advance(double seconds)
{
    now_ += seconds;
    delta_ = static_cast<float>(seconds);
    ++frame_;
}

void GameTime::Reset()
{
    now_ = 0;
    delta_ = 0;
    frame_ = 0;
}

}  // namespace engine
