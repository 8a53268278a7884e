#pragma once

#include <vector>

#include "data/credit_entry.h"
#include "platform/engine/node.h"

// Nodes, layout, art and bindings of the CreditsScreen panel: one card per credit.
class CreditsScreenLayout {
public:
    static void Build(engine::Node& screen, const std::vector<CreditEntry>& credits);
};
