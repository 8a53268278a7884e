#include "platform/engine/tween_runner.h"

#include <algorithm>

#include "platform/engine/dispatch.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"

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

Tween& TweenRunner::Move(Node& node, Vec2 to, float duration)
{
    Vec2 from = node.rect.anchoredPosition;
    Node* target = &node;
    return Value(node, duration, [target, from, to](float k) {
        target->rect.anchoredPosition = from + (to - from) * k;
    });
}

Tween& TweenRunner::Fill(ui::Image& image, float to, float duration)
{
    float from = image.fillAmount;
    ui::Image* target = &image;
    return Value(image.node(), duration, [target, from, to](float k) { target->fillAmount = from + (to - from) * k; });
}

Tween& TweenRunner::Value(Node& node, float duration, std::function<void(float)> apply)
{
    auto tween = std::make_unique<Tween>();
    tween->apply = std::move(apply);
    tween->target = node.Lifetime();
    tween->duration = duration;
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

void TweenRunner::Advance(float seconds)
{
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        if (tween.finished) continue;
        if (tween.target.expired()) {
            tween.finished = true;
            continue;
        }
        tween.elapsed += seconds;
        float active = tween.elapsed - tween.delay;
        if (active < 0) continue;
        float t = tween.duration <= 0 ? 1.0f : std::min(1.0f, active / tween.duration);
        Dispatch("tween", [&] { tween.apply(ApplyEase(tween.ease, t)); });
        if (t >= 1.0f) {
            tween.finished = true;
            if (tween.done) Dispatch("tween complete", tween.done);
        }
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished; });
}

} // namespace engine
