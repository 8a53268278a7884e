#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/geometry.h"

namespace ui {
class Image;
}

namespace engine {

class Node;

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
    std::weak_ptr<const int> target;
    std::function<void()> done;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool finished = false;
};

// Tweens advance with game time; one whose node was destroyed just stops.
class TweenRunner {
public:
    // Moves the node's anchored position to `to`.
    Tween& Move(Node& node, Vec2 to, float duration);
    // Fills an image to the given fill amount.
    Tween& Fill(ui::Image& image, float to, float duration);
    // A plain value from 0 to 1 handed to `apply`, tied to the node's life.
    Tween& Value(Node& node, float duration, std::function<void(float)> apply);

    void Advance(float seconds);
    int Count() const { return static_cast<int>(tweens_.size()); }

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
};

} // namespace engine
