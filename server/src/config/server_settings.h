#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

namespace trivexa::server {

// Everything an operator can set, with the defaults of a fresh install. SettingsLoader fills
// the folders left empty with those of the installed system.
struct ServerSettings {
    std::string listen_host = "127.0.0.1";
    std::uint16_t listen_port = 8080;  // 0 picks a free port
    std::string data_dir;     // empty: the service's state folder, root's /var/lib/trivexa, else the user's data home
    std::string content_dir;  // empty: the installed share folder's "content"
    std::string store = "sqlite";  // or "postgres"
    std::string postgres_url;
    int threads = 0;  // 0: one per core
    // IO threads and store threads alike: `threads`, or one per core.
    int ThreadCount() const
    {
        return threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    // PostgreSQL connections, each with a thread of its own. 0: as many as threads, so no store
    // thread waits for a connection.
    int postgres_connections = 0;
    int PostgresConnectionCount() const { return postgres_connections > 0 ? postgres_connections : ThreadCount(); }
    // Open connections beyond this are answered 503 and closed. 0: the descriptor limit less a
    // reserve for the store and the picture files.
    int max_connections = 0;
    // How long a stop waits for requests in progress, bodies still arriving included.
    int drain_seconds = 10;
    // A connection is closed when it waits this long for a request, or takes longer over one
    // request and its answer. No flag: only tests shorten it.
    std::chrono::milliseconds idle_timeout = std::chrono::seconds(60);

    // Bytes of pictures kept in memory with their answers' headers; past it the cache starts
    // afresh. No flag: the game's embedded server keeps it small.
    std::size_t picture_cache_bytes = 256ull * 1024 * 1024;

    std::string document_base = "/players/";
    // Empty: document routes are open (the embedded server). Otherwise clients send
    // "Authorization: Bearer <secret>".
    std::string document_secret;

    std::string geo_base = "/geo";
    std::string geo_country = "Canada";
    std::string geo_country_code = "CA";

    std::string redeem_settings;  // empty: the installed share folder's assets/redeem_settings.json
    int redeem_max_per_window = 3;
    std::int64_t redeem_window_seconds = 3600;

    // Empty: the operator console is off and every path below /admin/ answers 404. Otherwise its
    // API wants "Authorization: Bearer <token>".
    std::string admin_token;
    // The console's page, style sheet and script.
    std::string console_dir;  // empty: the installed share folder's "console"

    bool access_log = true;
    std::string log_level = "info";  // error, warn, info or debug

    // For tests of a client's retries only: while this file exists, document PUTs answer 503
    // and store nothing. Empty: off.
    std::string refuse_saves_while;

    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
};

}  // namespace trivexa::server
