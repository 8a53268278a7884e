#pragma once

#include <string>

#include "platform/engine/node.h"

// A plain titled panel for a screen whose layout is still to come.
class PlaceholderPanel {
public:
    static void Build(engine::Node& screen, const std::string& title);
};
