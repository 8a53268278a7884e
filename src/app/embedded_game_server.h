#pragma once

#include <string>

#include "app/settings.h"
#include "game/game_config.h"
#include "trivexa/embedded_server.h"

namespace app {

// Fills the game's addresses and identifiers from the settings, starting the local game server
// in-process for whichever address the settings leave to it.
class EmbeddedGameServer {
public:
    // True when some address is left to the local server.
    static bool Needed(const Settings& settings);
    // False (with the reason) when the local server was needed and could not start.
    bool Configure(const Settings& settings, const std::string& dataPath, GameConfig& config, std::string& error);

private:
    trivexa::EmbeddedServer server_;
};

}  // namespace app
