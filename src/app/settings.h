#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// Everything the program can be told at start, with its default. Read from a TOML file and
// the command line by SettingsLoader; docs/settings.md lists each one.
struct Settings {
    // Addresses. An empty game server or cloud store address is served by the embedded local
    // server, as is an empty geolocation endpoint.
    std::string serverUrl;  // game web server, scheme and host: pictures and redemption
    std::string cloudUrl;   // cloud document store, ends in "/"
    std::string geoUrl;     // geolocation endpoint; the game adds "/json"
    std::string storeUrl = "https://trivexa.example/store/trivexa";
    // True when the game starts the embedded local server (no --server or no --cloud-url).
    bool useEmbeddedServer = true;

    // Primary ad network.
    std::string adBannerId = "100000000000001_200000000000001";
    std::string adInterstitialId = "100000000000001_200000000000002";
    std::string adRewardedId = "100000000000001_200000000000003";
    std::string adTestDeviceId = "00000000-0000-4000-8000-000000000001";
    // Video ad network.
    std::string videoGameId = "1000001";
    std::string videoInterstitialPlacement = "video";
    std::string videoRewardedPlacement = "rewardedVideo";
    std::string rewardedVideoGameId = "1000002";
    // The game's own stand-in advertisements where the platform has no ad network.
    bool houseAds = true;
    // Placeholder ad network: wired up, shows nothing.
    std::string placeholderAppId = "ads-pub-0000000000000001~0000000001";
    std::string placeholderBannerId = "ads-pub-0000000000000001/0000000001";
    std::string placeholderInterstitialId = "ads-pub-0000000000000001/0000000002";
    std::string placeholderRewardedId = "ads-pub-0000000000000001/0000000003";

    // Network.
    double connectTimeoutSeconds = 10;
    double requestTimeoutSeconds = 30;  // whole request or download; 0 = no limit
    bool offline = false;               // report no network, for trying the offline paths

    // Window and display.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    int safeAreaLeft = 0;  // pixels the safe area leaves out at each edge
    int safeAreaTop = 0;
    int safeAreaRight = 0;
    int safeAreaBottom = 0;

    // Running.
    std::string dataDir;                // empty: the XDG data home
    std::string assetsDir;              // empty: $TRIVEXA_ASSETS_DIR, else the installed share folder's
    std::string contentDir;             // the embedded server's pictures; empty: as assetsDir, "content"
    std::string logLevel = "info";      // error, warn, info or debug: what reaches stderr
    bool headless = false;              // no window, no display needed
    std::string scriptFile;             // steps of scripted play
    std::optional<std::uint64_t> seed;  // random source seed; none: a fresh one each run
    std::string configFile;             // the TOML file the settings came from, if any (--config, else
                                        // $XDG_CONFIG_HOME/trivexa/trivexa.toml when it exists)
    bool demo = false;                  // show every widget kind in the shared style instead of the game
};

}  // namespace app
