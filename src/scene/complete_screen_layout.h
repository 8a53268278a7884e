#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the CompleteScreeen panel.
class CompleteScreenLayout {
public:
    static void Build(engine::Node& screen);
};
