/*
 * Describes one value change over time; TweenRunner, as a friend, fills it in and advances it,
 * while callers only chain the settings.
 */
#pragma once

#include <functional>
#include <memory>

namespace engine {

enum class Ease { Linear, OutQuad, InOutQuad, OutBack };

float ApplyEase(Ease ease, float t);

// One running tween. Chain settings on the handle: Tweens().Move(...).SetEase(...).OnComplete(...).
class Tween {
public:
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> done);
    Tween& SetDelay(float seconds);

private:
    friend class TweenRunner;
    std::function<void(float)> apply;
    // Watches the node's life without prolonging it.
    std::weak_ptr<const int> target;
    std::function<void()> done;
    float duration = 0;
    float delay = 0;
    // Counts the delay too, so progress is (elapsed - delay) / duration.
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool finished = false;
};

}  // namespace engine
