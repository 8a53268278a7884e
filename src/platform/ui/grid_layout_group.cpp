/*
 * Places the shown children of a node in rows of equal cells, each row centred by itself. Arrange
 * settles the row count first, because CellHeight divides the height by it, and then derives each
 * rectangle from the child's index alone.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>

#include "platform/engine/node.h"

namespace ui {

void GridLayoutGroup::Arrange(engine::Node& node)
{
    engine::Rect area = node.WorldRect();
    auto children = ShownChildren(node);
    int perRow = std::max(1, columns);
    // Rounds up: 7 children at 3 per row give (7 + 2) / 3 = 3 rows, and no children give 0.
    const int rows = (static_cast<int>(children.size()) + perRow - 1) / perRow;
    const float cellHeight = CellHeight(area, rows);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int row = static_cast<int>(i) / perRow;
        int column = static_cast<int>(i) % perRow;
        // The last row may be short: with 7 children, row 2 holds 7 - 6 = 1 cell and is centred on
        // that one cell's width.
        int inRow = std::min<int>(perRow, static_cast<int>(children.size()) - row * perRow);
        float rowWidth = inRow * cellSize.x + (inRow - 1) * cellSpacing.x;
        float x0 = area.x + padding.left + (area.width - padding.left - padding.right - rowWidth) / 2;
        float x = x0 + column * (cellSize.x + cellSpacing.x);
        float y = area.y + padding.top + row * (cellHeight + cellSpacing.y);
        children[i]->SetWorldRect({x, y, cellSize.x, cellHeight});
    }
}

float GridLayoutGroup::CellHeight(const engine::Rect& area, int rows) const
{
    if (!shrinkRowsToFit || rows <= 0) return cellSize.y;
    const float room = area.height - padding.top - padding.bottom - (rows - 1) * cellSpacing.y;
    // Height 500 with 3 rows and spacing 20 leaves 460, so about 153 each; spare room never
    // stretches a cell beyond cellSize.y.
    return std::clamp(room / rows, 0.0f, cellSize.y);
}

}  // namespace ui
