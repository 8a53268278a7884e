#pragma once

#include <vector>

#include "platform/engine/child_layout.h"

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

// Places the shown children of its node with padding and spacing between them.
class LayoutGroup : public engine::ChildLayout {
public:
    Padding padding;
    float spacing = 0;
};

std::vector<engine::Node*> ShownChildren(engine::Node& node);

}  // namespace ui
