#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/tween.h"

namespace engine {

class Node;

// Tweens advance with game time; one whose node was destroyed just stops.
class TweenRunner {
public:
    // Moves the node's anchored position to `to`.
    Tween& Move(Node& node, Vec2 to, float duration);
    // Fills an image (any component with a fill amount) to the given fill amount.
    template <class Filled>
    Tween& Fill(Filled& image, float to, float duration)
    {
        float from = image.fillAmount;
        Filled* target = &image;
        return Value(image.node(), duration,
                     [target, from, to](float k) { target->fillAmount = from + (to - from) * k; });
    }
    // A plain value from 0 to 1 handed to `apply`, tied to the node's life.
    Tween& Value(Node& node, float duration, std::function<void(float)> apply);

    void Advance(float seconds);
    int Count() const { return static_cast<int>(tweens_.size()); }

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
