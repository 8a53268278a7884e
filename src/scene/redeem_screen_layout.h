#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the RedeemScreen panel.
class RedeemScreenLayout {
public:
    static void Build(engine::Node& screen);
};
