#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the LoadingScreen panel.
class LoadingScreenLayout {
public:
    static void Build(engine::Node& screen);
};
