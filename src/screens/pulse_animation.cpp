/*
 * Swings the node's size around the size recorded in Start, following a sine wave.
 */
#include "screens/pulse_animation.h"

#include <cmath>
#include <numbers>

#include "platform/engine/game_time.h"
#include "platform/engine/node.h"

void PulseAnimation::Start() { baseSize_ = node().rect.sizeDelta; }

void PulseAnimation::Update()
{
    float scale = 1;
    if (enabled) {
        const double phase = engine::GameTime::Now() / period * 2 * std::numbers::pi;
        scale += amplitude * static_cast<float>(std::sin(phase));
    }
    // Always scaled from the recorded size, so changes never add up and switching off restores it.
    node().rect.sizeDelta = baseSize_ * scale;
}
