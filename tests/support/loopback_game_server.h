#pragma once

#include <filesystem>
#include <string>

#include "trivexa/embedded_server.h"

// The real game server on a free loopback port, with the shipped pictures and gift cards and
// its documents in a fresh folder that goes with it.
class LoopbackGameServer {
public:
    LoopbackGameServer();
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    std::string BaseUrl() const { return server_.BaseUrl(); }

private:
    std::filesystem::path folder_;
    trivexa::EmbeddedServer server_;
};
