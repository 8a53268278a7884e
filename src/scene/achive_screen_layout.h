#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the AchiveScreen panel.
class AchiveScreenLayout {
public:
    static void Build(engine::Node& screen);
};
