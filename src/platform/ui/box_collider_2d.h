#pragma once

#include "platform/ui/collider_2d.h"

namespace ui {

// A box; a size of 0 takes the node's own rect size.
class BoxCollider2D : public engine::Cloneable<BoxCollider2D, Collider2D> {
public:
    engine::Vec2 size{};

    engine::Rect Box() const;
    bool Overlaps(const Collider2D& other) const override { return other.OverlapsBox(Box()); }
    bool OverlapsBox(const engine::Rect& box) const override;
    bool OverlapsCircle(const Circle& circle) const override;
};

}  // namespace ui
