#pragma once

#include "data/player_data.h"
#include "platform/engine/scene.h"

// Builds the game's one scene: the player store first, then the services, then every screen
// as a full-screen panel (only the loading screen shown), registered with the UIManager.
// `data` must outlive the scene. The caller loads the scene afterwards.
class GameScene {
public:
    static void Build(engine::Scene& scene, const PlayerData& data);
};
