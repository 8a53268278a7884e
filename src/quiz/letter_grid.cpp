/*
 * Works out rows, columns and one cell size for the shown children, then centres the grid
 * vertically and each row horizontally.
 */
#include "quiz/letter_grid.h"

#include <algorithm>

#include "platform/engine/node.h"

void LetterGrid::Arrange(engine::Node& node)
{
    auto children = ui::ShownChildren(node);
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const engine::Rect area = node.WorldRect();
    // As few rows as the column limit allows, evenly filled: 8 letters lie 4 and 4, not 7 and 1.
    const int rows = (count + std::max(1, maxColumns) - 1) / std::max(1, maxColumns);
    // Both divisions round up: 10 children with maxColumns 7 give (10 + 6) / 7 = 2 rows, then (10
    // + 1) / 2 = 5 columns.
    const int columns = (count + rows - 1) / rows;
    const float width = area.width - padding.left - padding.right;
    const float height = area.height - padding.top - padding.bottom;
    // The tightest limit wins: maxCell, or the share of width or height left after the gaps.
    const float cell =
        std::min({maxCell, (width - (columns - 1) * spacing) / columns, (height - (rows - 1) * spacing) / rows});
    const float gridHeight = rows * cell + (rows - 1) * spacing;
    const float top = area.y + padding.top + (height - gridHeight) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // The last row may be short: 13 children in 7 columns leave 6, centred by their own width.
        const int inRow = std::min(columns, count - row * columns);
        const float rowWidth = inRow * cell + (inRow - 1) * spacing;
        const float left = area.x + padding.left + (width - rowWidth) / 2;
        children[static_cast<std::size_t>(i)]->SetWorldRect(
            {left + (i % columns) * (cell + spacing), top + row * (cell + spacing), cell, cell});
    }
}
