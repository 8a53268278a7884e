/*
 * Stacks the shown children from the top padding downwards, after working out one common scale for
 * their heights.
 */
#include "platform/ui/vertical_layout_group.h"

#include <algorithm>

#include "platform/engine/node.h"

namespace ui {

void VerticalLayoutGroup::Arrange(engine::Node& node)
{
    engine::Rect area = node.WorldRect();
    const auto children = ShownChildren(node);
    float scale = 1;
    if (shrinkToFit && !children.empty()) {
        float wanted = 0;
        for (engine::Node* child : children) wanted += child->rect.sizeDelta.y;
        // Gaps are taken off first and never shrink; the non-empty test above keeps the unsigned
        // count from wrapping.
        const float room = area.height - padding.top - padding.bottom - (children.size() - 1) * spacing;
        // Three children of 100 in a height of 260 with spacing 10 have 240 to share, so the scale
        // is 0.8 and each gets 80.
        if (wanted > room && wanted > 0) scale = std::max(0.0f, room / wanted);
    }
    float y = area.y + padding.top;
    for (engine::Node* child : children) {
        float height = child->rect.sizeDelta.y * scale;
        child->SetWorldRect({area.x + padding.left, y, area.width - padding.left - padding.right, height});
        y += height + spacing;
    }
}

}  // namespace ui
