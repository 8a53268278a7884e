/*
 * Takes the program from its command line to a finished play session and returns the exit code.
 * Each step needs the ones before it: settings, shipped folders, player data, server addresses,
 * desktop services, session. A failed step prints its reason to standard error and ends the run
 * with 1, or with the loader's own code while settings are read.
 */
#include "app/game_app.h"

#include <iostream>

#include "app/desktop_services.h"
#include "app/embedded_game_server.h"
#include "app/game_session.h"
#include "app/settings_loader.h"
#include "data/player_data.h"
#include "platform/engine/log.h"
#include "platform/engine/random_source.h"
#include "platform/sdl/desktop_file_system.h"
#include "trivexa/share_folder.h"

namespace app {

int GameApp::Run(int argc, const char* const* argv)
{
    Settings settings;
    std::string error;
    // A returned code ends the program even without an error; the message is printed only if there
    // is one.
    if (auto exitCode = SettingsLoader::Load(argc, argv, settings, error)) {
        if (!error.empty()) std::cerr << "trivexa: " << error << '\n';
        return *exitCode;
    }
    // Dereferenced unchecked, so logLevel must be a name that LevelNamed knows.
    engine::Log::SetLevel(*engine::Log::LevelNamed(settings.logLevel));
    if (settings.seed) engine::RandomSource::Seed(*settings.seed);
    if (!FindShippedFolders(settings, error)) {
        std::cerr << "trivexa: " << error << '\n';
        return 1;
    }

    PlayerData data;
    if (!data.Load(settings.assetsDir, error)) {
        std::cerr << "trivexa: " << error << '\n';
        return 1;
    }

    // The objects from here on are destroyed in reverse order, so the session goes first, then the
    // desktop services, and the local server outlives both.
    sdl::DesktopFileSystem files(settings.dataDir);
    EmbeddedGameServer server;
    GameConfig& config = GameConfig::Current();
    if (!server.Configure(settings, files.PersistentDataPath(), config, error)) {
        std::cerr << "trivexa: the local game server did not start: " << error << '\n';
        return 1;
    }
    // Must follow Configure, which fills in the three addresses passed here.
    DesktopServices desktop(settings, files, {config.serverUrl, config.cloudUrl, config.geoUrl});

    try {
        GameSession session(settings, data, desktop, files);
        return session.Play();
    } catch (const std::exception& failure) {
        std::cerr << "trivexa: " << failure.what() << '\n';
        return 1;
    }
}

// Replaces the folder settings with the locations found; an empty result means not found, with the
// reason in error. The content folder is looked up only when the local server will run, so a setup
// with all addresses filled in and the embedded server off can start without it.
bool GameApp::FindShippedFolders(Settings& settings, std::string& error)
{
    settings.assetsDir = trivexa::ShareFolder::Find("assets", settings.assetsDir, "TRIVEXA_ASSETS_DIR", error);
    if (settings.assetsDir.empty()) return false;
    engine::Log::Debug("Assets from " + settings.assetsDir);
    if (!EmbeddedGameServer::Needed(settings)) return true;
    settings.contentDir = trivexa::ShareFolder::Find("content", settings.contentDir, "TRIVEXA_CONTENT_DIR", error);
    if (settings.contentDir.empty()) return false;
    engine::Log::Debug("Pictures of the local game server from " + settings.contentDir);
    return true;
}

}  // namespace app
