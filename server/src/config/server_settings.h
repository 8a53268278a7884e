#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace trivexa::server {

// Everything an operator can set, with the defaults of a fresh install.
struct ServerSettings {
    std::string listen_host = "127.0.0.1";
    std::uint16_t listen_port = 8080;  // 0 picks a free port
    std::string data_dir = "data";
    std::string content_dir = "content";
    std::string store = "sqlite";  // or "postgres"
    std::string postgres_url;
    int threads = 0;  // 0: one per core
    // Open connections beyond this are answered 503 and closed. 0: the descriptor limit less a
    // reserve for the store and the picture files.
    int max_connections = 0;
    // How long a stop waits for requests in progress, bodies still arriving included.
    int drain_seconds = 10;

    std::string document_base = "/players/";
    // Empty: document routes are open (the embedded server). Otherwise clients send
    // "Authorization: Bearer <secret>".
    std::string document_secret;

    std::string geo_base = "/geo";
    std::string geo_country = "Canada";
    std::string geo_country_code = "CA";

    std::string redeem_settings = "assets/redeem_settings.json";
    int redeem_max_per_window = 3;
    std::int64_t redeem_window_seconds = 3600;

    bool access_log = true;

    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
};

} // namespace trivexa::server
