#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the MainScreen panel.
class MainScreenLayout {
public:
    static void Build(engine::Node& screen);
};
