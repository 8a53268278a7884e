#pragma once

#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the SettingScreen panel.
class SettingScreenLayout {
public:
    static void Build(engine::Node& screen);
};
