#pragma once

#include "platform/ui/layout_group.h"

namespace ui {

// Stacks children top to bottom at their own heights, each as wide as the padded node.
class VerticalLayoutGroup : public engine::Cloneable<VerticalLayoutGroup, LayoutGroup> {
public:
    void Arrange(engine::Node& node) override;
};

} // namespace ui
