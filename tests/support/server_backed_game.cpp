#include "server_backed_game.h"

#include <chrono>
#include <thread>

#include "game/game_config.h"

ServerBackedGame::ServerBackedGame(const std::string& baseUrl)
{
    game.platform.Services().http = &http_;
    // The game member is already built and has put its own addresses in this shared config, so
    // these must come later.
    GameConfig& config = GameConfig::Current();
    config.serverUrl = baseUrl;
    config.cloudUrl = baseUrl + "/players/";
    config.geoUrl = baseUrl + "/geo";
}

bool ServerBackedGame::PlayUntil(const std::function<bool()>& done)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
        game.driver->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked again, so a condition met by the last step counts.
    return done();
}
