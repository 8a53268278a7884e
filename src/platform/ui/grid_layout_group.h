#pragma once

#include "platform/engine/geometry.h"
#include "platform/ui/layout_group.h"

namespace ui {

// Fixed-size cells, left to right then top to bottom, `columns` to a row, rows centred.
class GridLayoutGroup : public engine::Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    engine::Vec2 cellSize{200, 200};
    engine::Vec2 cellSpacing{20, 20};
    int columns = 3;
    // Rows shrink to share out the area's height when `cellSize` would overflow it.
    bool shrinkRowsToFit = false;

    void Arrange(engine::Node& node) override;

private:
    float CellHeight(const engine::Rect& area, int rows) const;
};

}  // namespace ui
