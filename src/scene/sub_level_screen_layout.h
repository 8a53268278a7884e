#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the SubLevelScreen panel.
class SubLevelScreenLayout {
public:
    static void Build(engine::Node& screen);
};
