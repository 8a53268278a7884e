#pragma once

#include <string>

#include "app/settings.h"

namespace app {

// The program: reads the settings, starts the local game server where the settings leave the
// addresses to it, opens the window (or an offscreen frame), builds the scene and plays it,
// or runs a script on it.
class GameApp {
public:
    static int Run(int argc, const char* const* argv);

private:
    // Fills the assets folder (and the local server's pictures, when it runs) left unset.
    static bool FindShippedFolders(Settings& settings, std::string& error);
};

}  // namespace app
