/*
 * Compares squared distances, which needs no square root; radii 3 and 4 with centres 7 apart do
 * not overlap.
 */
#include "platform/ui/circle_collider_2d.h"

namespace ui {

bool CircleCollider2D::OverlapsBox(const engine::Rect& box) const { return CircleTouchesBox(Shape(), box); }

bool CircleCollider2D::OverlapsCircle(const Circle& circle) const
{
    engine::Vec2 d = Center() - circle.center;
    float reach = radius + circle.radius;
    return d.x * d.x + d.y * d.y < reach * reach;
}

}  // namespace ui
