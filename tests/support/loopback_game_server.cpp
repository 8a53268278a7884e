/*
 * Runs an embedded server for the lifetime of one object, with its documents in a time-stamped
 * temporary folder.
 */
#include "loopback_game_server.h"

#include <chrono>
#include <stdexcept>

LoopbackGameServer::LoopbackGameServer()
{
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    folder_ = std::filesystem::temp_directory_path() / ("trivexa-server-" + std::to_string(stamp));
    std::filesystem::create_directories(folder_);
    trivexa::EmbeddedServer::Options options;
    options.data_dir = folder_.string();
    options.content_dir = std::string(TRIVEXA_SOURCE_DIR) + "/content";
    options.redeem_settings = std::string(TRIVEXA_SOURCE_DIR) + "/assets/redeem_settings.json";
    std::string error;
    // A result of 0 means failure, with the reason in error.
    if (server_.Start(options, error) == 0) throw std::runtime_error(error);
}

LoopbackGameServer::~LoopbackGameServer()
{
    // Stopped before the folder goes, since the server keeps its data there.
    server_.Stop();
    std::filesystem::remove_all(folder_);
}
