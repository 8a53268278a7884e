/*
 * Bends a tween's progress from 0 to 1 along an easing curve, and gives Tween setters that return
 * the tween for chaining.
 */
#include "platform/engine/tween.h"

namespace engine {

float ApplyEase(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
        const float c1 = 1.70158f;
        const float c3 = c1 + 1;
        float u = t - 1;
        // Overshoots before settling: t = 0.5 gives u = -0.5 and a result of about 1.088, while t
        // = 1 gives exactly 1.
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

Tween& Tween::SetEase(Ease e)
{
    ease = e;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    done = std::move(callback);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    delay = seconds;
    return *this;
}

}  // namespace engine
