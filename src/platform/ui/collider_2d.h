#pragma once

#include "platform/engine/geometry.h"
#include "platform/engine/trigger_area.h"

namespace ui {

struct Circle {
    engine::Vec2 center;
    float radius = 0;
};

bool CircleTouchesBox(const Circle& circle, const engine::Rect& box);

// A trigger area in reference-screen space, centred on its node's rect plus an offset.
// Overlaps are checked once a frame; a new overlap calls OnTriggerEnter2D on both nodes.
class Collider2D : public engine::TriggerArea {
public:
    engine::Vec2 offset{};
    bool isTrigger = true;

    engine::Vec2 Center() const;
    bool Touches(const engine::TriggerArea& other) const override;
    virtual bool Overlaps(const Collider2D& other) const = 0;
    virtual bool OverlapsBox(const engine::Rect& box) const = 0;
    virtual bool OverlapsCircle(const Circle& circle) const = 0;
};

}  // namespace ui
