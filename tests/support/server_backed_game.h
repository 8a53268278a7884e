#pragma once

#include <functional>
#include <string>

#include "platform/sdl/curl_http_client.h"
#include "platform/sdl/curl_transfers.h"
#include "test_game.h"

// The headless game whose requests (pictures, cloud documents, geolocation, redemption) go
// over real HTTP to a server at `baseUrl`. Call game.Start() when the test is set up.
class ServerBackedGame {
public:
    explicit ServerBackedGame(const std::string& baseUrl);

    // Plays frames until `done`, for at most ten seconds of real time.
    bool PlayUntil(const std::function<bool()>& done);

    // The client the game's requests go through, for a test's own requests to the server.
    sdl::CurlHttpClient& Http() { return http_; }

    TestGame game;

private:
    sdl::CurlTransfers transfers_;
    sdl::CurlHttpClient http_{transfers_};
};
