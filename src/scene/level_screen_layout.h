#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the LevelScreen panel.
class LevelScreenLayout {
public:
    static void Build(engine::Node& screen);
};
