#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the PlayArea panel.
class PlayAreaLayout {
public:
    static void Build(engine::Node& screen);
};
