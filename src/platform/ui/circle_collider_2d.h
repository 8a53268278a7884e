/*
 * A circle around the collider's centre. Overlaps hands its shape to the other collider's
 * OverlapsCircle, so the right pair test is picked without casts.
 */
#pragma once

#include "platform/ui/collider_2d.h"

namespace ui {

class CircleCollider2D : public engine::Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius = 50;

    Circle Shape() const { return {Center(), radius}; }
    bool Overlaps(const Collider2D& other) const override { return other.OverlapsCircle(Shape()); }
    bool OverlapsBox(const engine::Rect& box) const override;
    bool OverlapsCircle(const Circle& circle) const override;
};

}  // namespace ui
