#pragma once

#include "platform/ui/layout_group.h"

namespace ui {

// Lines children up left to right at their own widths, centred as a row, each as tall as the
// padded node.
class HorizontalLayoutGroup : public engine::Cloneable<HorizontalLayoutGroup, LayoutGroup> {
public:
    void Arrange(engine::Node& node) override;
};

}  // namespace ui
