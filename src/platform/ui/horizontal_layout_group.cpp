/*
 * Measures the shown children and their gaps first, then places them from a start that centres the
 * whole row.
 */
#include "platform/ui/horizontal_layout_group.h"

#include <algorithm>

#include "platform/engine/node.h"

namespace ui {

void HorizontalLayoutGroup::Arrange(engine::Node& node)
{
    engine::Rect area = node.WorldRect();
    auto children = ShownChildren(node);
    float total = 0;
    for (engine::Node* child : children) total += child->rect.sizeDelta.x;
    // The max keeps the unsigned count from wrapping below zero when there are no children.
    total += spacing * static_cast<float>(std::max<std::size_t>(children.size(), 1) - 1);
    float inner = area.width - padding.left - padding.right;
    // A row wider than the padded area starts at the left padding and runs over on the right only.
    float x = area.x + padding.left + std::max(0.0f, (inner - total) / 2);
    for (engine::Node* child : children) {
        float width = child->rect.sizeDelta.x;
        child->SetWorldRect({x, area.y + padding.top, width, area.height - padding.top - padding.bottom});
        x += width + spacing;
    }
}

}  // namespace ui
