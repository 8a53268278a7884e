#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the characterAnim panel.
class CharacterAnimLayout {
public:
    static void Build(engine::Node& screen);
};
