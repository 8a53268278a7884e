#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the StoreScreen panel.
class StoreScreenLayout {
public:
    static void Build(engine::Node& screen);
};
