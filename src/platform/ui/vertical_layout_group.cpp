#include "platform/ui/vertical_layout_group.h"

#include "platform/engine/node.h"

namespace ui {

void VerticalLayoutGroup::Arrange(engine::Node& node)
{
    Rect area = node.WorldRect();
    float y = area.y + padding.top;
    for (engine::Node* child : ShownChildren(node)) {
        float height = child->rect.sizeDelta.y;
        child->SetWorldRect({area.x + padding.left, y, area.width - padding.left - padding.right, height});
        y += height + spacing;
    }
}

} // namespace ui
