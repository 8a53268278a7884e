#pragma once

#include <string>

// The addresses and identifiers the game is run with, set once by the program (or a test)
// before the scene is built.
struct GameConfig {
    // The game web server's base address (scheme and host), without a trailing "/".
    std::string serverUrl = "http://127.0.0.1:8080";
    // The cloud document store's base address, ending in "/".
    std::string cloudUrl = "http://127.0.0.1:8080/players/";
    // The geolocation endpoint; the game appends "/json".
    std::string geoUrl = "http://127.0.0.1:8080/geo";
    // The store page the rate button opens.
    std::string storeUrl = "https://trivexa.example/store";
    // Advertising identifiers, from the program's settings.
    std::string adBannerId;
    std::string adInterstitialId;
    std::string adRewardedId;
    std::string adTestDeviceId;
    std::string videoGameId;
    std::string videoInterstitialPlacement;
    std::string videoRewardedPlacement;
    std::string rewardedVideoGameId;
    std::string placeholderAppId;
    std::string placeholderBannerId;
    std::string placeholderInterstitialId;
    std::string placeholderRewardedId;
    // The desktop's own stand-in advertisements; off, every advertisement fails to load.
    bool houseAds = true;

    static GameConfig& Current();
};
