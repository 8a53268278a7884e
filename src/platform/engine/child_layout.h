#pragma once

#include "platform/engine/component.h"

namespace engine {

class Node;

// A component that places the shown children of its node itself: the layout pass calls
// Arrange once the node's own rect is known, and those children's own anchors are ignored.
class ChildLayout : public Component {
public:
    virtual void Arrange(Node& node) = 0;
};

}  // namespace engine
