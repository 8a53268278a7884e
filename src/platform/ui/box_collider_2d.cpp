/*
 * Tests a node-centred box against other shapes.
 */
#include "platform/ui/box_collider_2d.h"

#include "platform/engine/node.h"

namespace ui {

engine::Rect BoxCollider2D::Box() const
{
    engine::Vec2 c = Center();
    // Both sides must be positive: a size of 40 by 0 takes the node's whole size.
    engine::Vec2 s =
        size.x > 0 && size.y > 0 ? size : engine::Vec2{node().WorldRect().width, node().WorldRect().height};
    return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

bool BoxCollider2D::OverlapsBox(const engine::Rect& o) const
{
    engine::Rect b = Box();
    // Strict, so boxes spanning 0 to 10 and 10 to 20 do not overlap.
    return b.x < o.x + o.width && o.x < b.x + b.width && b.y < o.y + o.height && o.y < b.y + b.height;
}

bool BoxCollider2D::OverlapsCircle(const Circle& circle) const { return CircleTouchesBox(circle, Box()); }

}  // namespace ui
