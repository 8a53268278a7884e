#pragma once

#include "data/player_data.h"
#include "platform/engine/node.h"

// The scene's service objects (start-up director, cloud save, sound, ads, toasts,
// connectivity watch, clocks), each a behaviour on its own node below `services`.
class ServicesLayout {
public:
    static void Build(engine::Node& services, const PlayerData& data);
};
