#pragma once

#include "platform/engine/geometry.h"

namespace engine {

// Where a node sits inside its parent: anchors are fractions of the parent's rect, the size
// adds to the anchored span, the position moves the pivot away from the anchor point.
// Screen space: y grows downwards.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A fixed size at an anchor point of the parent (0..1 each way), pivot at that point.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Spans the parent's width at the top (or bottom with anchorY 1), with a fixed height.
    void StretchWidth(float anchorY, float y, float height, float left = 0, float right = 0);

    Rect Resolve(const Rect& parent) const;
};

}  // namespace engine
