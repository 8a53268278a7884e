#include "platform/ui/grid_layout_group.h"

#include <algorithm>

#include "platform/engine/node.h"

namespace ui {

void GridLayoutGroup::Arrange(engine::Node& node)
{
    Rect area = node.WorldRect();
    auto children = ShownChildren(node);
    int perRow = std::max(1, columns);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int row = static_cast<int>(i) / perRow;
        int column = static_cast<int>(i) % perRow;
        int inRow = std::min<int>(perRow, static_cast<int>(children.size()) - row * perRow);
        float rowWidth = inRow * cellSize.x + (inRow - 1) * cellSpacing.x;
        float x0 = area.x + padding.left + (area.width - padding.left - padding.right - rowWidth) / 2;
        float x = x0 + column * (cellSize.x + cellSpacing.x);
        float y = area.y + padding.top + row * (cellSize.y + cellSpacing.y);
        children[i]->SetWorldRect({x, y, cellSize.x, cellSize.y});
    }
}

} // namespace ui
