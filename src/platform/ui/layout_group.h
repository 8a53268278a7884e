#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace engine {
class Node;
}

namespace ui {

struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Places the shown children of its node; the layout pass calls Arrange after the node's own
// rect is known, and children placed this way ignore their own anchors.
class LayoutGroup : public engine::Component {
public:
    Padding padding;
    float spacing = 0;

    virtual void Arrange(engine::Node& node) = 0;
};

std::vector<engine::Node*> ShownChildren(engine::Node& node);

} // namespace ui
