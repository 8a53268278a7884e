/*
 * Geometry the colliders share; Touches reports false for a trigger area that is not a Collider2D.
 */
#include "platform/ui/collider_2d.h"

#include <algorithm>

#include "platform/engine/node.h"

namespace ui {

bool CircleTouchesBox(const Circle& circle, const engine::Rect& box)
{
    // The nearest point of the box: for a box from 0 to 10 and a centre at 15 it is 10, so dx is
    // 5. A centre inside gives distance 0.
    float nearestX = std::clamp(circle.center.x, box.x, box.x + box.width);
    float nearestY = std::clamp(circle.center.y, box.y, box.y + box.height);
    float dx = circle.center.x - nearestX;
    float dy = circle.center.y - nearestY;
    return dx * dx + dy * dy < circle.radius * circle.radius;
}

engine::Vec2 Collider2D::Center() const { return node().WorldRect().Center() + offset; }

bool Collider2D::Touches(const engine::TriggerArea& other) const
{
    auto* collider = dynamic_cast<const Collider2D*>(&other);
    return collider && Overlaps(*collider);
}

}  // namespace ui
