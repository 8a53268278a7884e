#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the ScratchScreen panel.
class ScratchScreenLayout {
public:
    static void Build(engine::Node& screen);
};
