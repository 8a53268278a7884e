#pragma once

#include "platform/ui/layout_group.h"

namespace ui {

// Stacks children top to bottom at their own heights, each as wide as the padded node.
class VerticalLayoutGroup : public engine::Cloneable<VerticalLayoutGroup, LayoutGroup> {
public:
    // Children shrink alike to share out the node's height when their own would overflow it.
    bool shrinkToFit = false;

    void Arrange(engine::Node& node) override;
};

}  // namespace ui
