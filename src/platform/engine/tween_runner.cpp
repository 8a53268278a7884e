/*
 * Creates tweens tied to a node's lifetime; Advance turns elapsed time into eased progress for
 * apply, then calls done and erases the tween at the end.
 */
#include "platform/engine/tween_runner.h"

#include <algorithm>

#include "platform/engine/dispatch.h"
#include "platform/engine/node.h"

namespace engine {

Tween& TweenRunner::Move(Node& node, Vec2 to, float duration)
{
    Vec2 from = node.rect.anchoredPosition;
    Node* target = &node;
    return Value(node, duration,
                 [target, from, to](float k) { target->rect.anchoredPosition = from + (to - from) * k; });
}

Tween& TweenRunner::Value(Node& node, float duration, std::function<void(float)> apply)
{
    auto tween = std::make_unique<Tween>();
    tween->apply = std::move(apply);
    tween->target = node.Lifetime();
    tween->duration = duration;
    tweens_.push_back(std::move(tween));
    // Valid only until the tween finishes and is erased.
    return *tweens_.back();
}

void TweenRunner::Advance(float seconds)
{
    // Tweens added by a callback land past count and first move in the next Advance.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.finished) continue;
        // apply may hold a bare pointer to the node, as in Move, so this comes before the call;
        // done isn't called.
        if (tween.target.expired()) {
            tween.finished = true;
            continue;
        }
        tween.elapsed += seconds;
        float active = tween.elapsed - tween.delay;
        if (active < 0) continue;
        // With delay 0.5, duration 2 and elapsed 1.5, active is 1 and t is 0.5; a duration of 0
        // goes straight to 1 without dividing.
        float t = tween.duration <= 0 ? 1.0f : std::min(1.0f, active / tween.duration);
        Dispatch("tween", [&] { tween.apply(ApplyEase(tween.ease, t)); });
        if (t >= 1.0f) {
            tween.finished = true;
            if (tween.done) Dispatch("tween complete", tween.done);
        }
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished; });
}

}  // namespace engine
