#pragma once

#include "app/desktop_services.h"
#include "app/settings.h"
#include "data/player_data.h"
#include "platform/engine/scene.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/platform_services.h"

namespace app {

// One run of the game on the desktop backend: the window, the services and the scene, torn
// down in the reverse order.
class GameSession {
public:
    GameSession(const Settings& settings, const PlayerData& data, DesktopServices& desktop,
                services::FileSystem& files);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Plays until the window closes, or runs the script; the program's exit code.
    int Play();

private:
    int RunScript();
    int ReportWhereItStands();
    void PressKey(const std::string& key);

    const Settings& settings_;
    sdl::SdlBackend backend_;
    services::PlatformServices services_;
    engine::Scene scene_;
};

}  // namespace app
