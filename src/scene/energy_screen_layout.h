#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the EnergyScreeen panel.
class EnergyScreenLayout {
public:
    static void Build(engine::Node& screen);
};
