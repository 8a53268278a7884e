#pragma once

#include "data/player_data.h"
#include "platform/engine/node.h"

// Service objects of the scene: the start-up director, the cloud save, the connectivity watch and the cool-down clock,
// each a behaviour on its own node.
class StartupServicesLayout {
public:
    static void Build(engine::Node& services, const PlayerData& data);
};
