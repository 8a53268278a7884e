#include "platform/ui/layout_group.h"

#include "platform/engine/node.h"

namespace ui {

// The children that take part in layout: those whose own switch is on.
std::vector<engine::Node*> ShownChildren(engine::Node& node)
{
    std::vector<engine::Node*> shown;
    for (const auto& child : node.Children()) {
        if (child->ActiveSelf()) shown.push_back(child.get());
    }
    return shown;
}

}  // namespace ui
