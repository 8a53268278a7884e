#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace trivexa {

// The game server run inside the game: loopback only, SQLite in the game's data folder.
class EmbeddedServer {
public:
    struct Options {
        std::uint16_t port = 0;               // 0 picks a free port
        std::string data_dir;                 // the database file goes here
        std::string content_dir = "content";  // holds QuizGame/<folder>/<name>.png
        std::string redeem_settings = "assets/redeem_settings.json";
        std::string geo_country = "Canada";  // what the geolocation answer names
        std::string geo_country_code = "CA";
        int threads = 2;
        // The game fetches each picture once, so keeping them all in memory would gain nothing.
        std::size_t picture_cache_bytes = 1024 * 1024;
    };

    EmbeddedServer();
    ~EmbeddedServer();  // stops the server
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Starts serving on 127.0.0.1 and returns the port, or 0 with the reason in `error`.
    std::uint16_t Start(const Options& options, std::string& error);
    // Base address for the game's settings, e.g. "http://127.0.0.1:41234"; empty when stopped.
    std::string BaseUrl() const;
    // Requests in flight finish, then the store closes.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trivexa
