#include "app/game_app.h"

#include <iostream>

#include "app/desktop_services.h"
#include "app/embedded_game_server.h"
#include "app/game_session.h"
#include "app/settings_loader.h"
#include "data/player_data.h"
#include "platform/engine/random_source.h"
#include "platform/sdl/desktop_file_system.h"

namespace app {

int GameApp::Run(int argc, const char* const* argv)
{
    Settings settings;
    std::string error;
    if (auto exitCode = SettingsLoader::Load(argc, argv, settings, error)) {
        if (!error.empty()) std::cerr << "trivexa: " << error << '\n';
        return *exitCode;
    }
    if (settings.seed) engine::RandomSource::Seed(*settings.seed);

    PlayerData data;
    if (!data.Load(PlayerData::SourceAssetsDir(), error)) {
        std::cerr << "trivexa: " << error << '\n';
        return 1;
    }

    sdl::DesktopFileSystem files(settings.dataDir);
    EmbeddedGameServer server;
    GameConfig& config = GameConfig::Current();
    if (!server.Configure(settings, files.PersistentDataPath(), config, error)) {
        std::cerr << "trivexa: the local game server did not start: " << error << '\n';
        return 1;
    }
    DesktopServices desktop(settings, files, {config.serverUrl, config.cloudUrl, config.geoUrl});

    try {
        GameSession session(settings, data, desktop, files);
        return session.Play();
    } catch (const std::exception& failure) {
        std::cerr << "trivexa: " << failure.what() << '\n';
        return 1;
    }
}

} // namespace app
