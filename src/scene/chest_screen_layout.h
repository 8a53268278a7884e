#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the ChestScreen panel.
class ChestScreenLayout {
public:
    static void Build(engine::Node& screen);
};
