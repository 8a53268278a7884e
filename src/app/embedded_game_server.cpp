/*
 * Completes the GameConfig the game reads its addresses and identifiers from. Configure copies the
 * plain values, starts the local server if Needed says so, then chooses each address separately:
 * the setting if it is filled in, otherwise a path on the local server. The server is a member, so
 * it is not tied to the duration of Configure.
 */
#include "app/embedded_game_server.h"

#include <filesystem>

#include "data/player_data.h"
#include "platform/engine/log.h"

namespace app {
namespace {

void CopyAdIdentifiers(const Settings& settings, GameConfig& config)
{
    config.adBannerId = settings.adBannerId;
    config.adInterstitialId = settings.adInterstitialId;
    config.adRewardedId = settings.adRewardedId;
    config.adTestDeviceId = settings.adTestDeviceId;
    config.videoGameId = settings.videoGameId;
    config.videoInterstitialPlacement = settings.videoInterstitialPlacement;
    config.videoRewardedPlacement = settings.videoRewardedPlacement;
    config.rewardedVideoGameId = settings.rewardedVideoGameId;
    config.placeholderAppId = settings.placeholderAppId;
    config.placeholderBannerId = settings.placeholderBannerId;
    config.placeholderInterstitialId = settings.placeholderInterstitialId;
    config.placeholderRewardedId = settings.placeholderRewardedId;
    config.houseAds = settings.houseAds;
}

}  // namespace

bool EmbeddedGameServer::Needed(const Settings& settings)
{
    // The flag starts the server even when all three addresses are set; those addresses still win
    // in Configure.
    return settings.useEmbeddedServer || settings.serverUrl.empty() || settings.cloudUrl.empty() ||
           settings.geoUrl.empty();
}

bool EmbeddedGameServer::Configure(const Settings& settings, const std::string& dataPath, GameConfig& config,
                                   std::string& error)
{
    config.storeUrl = settings.storeUrl;
    CopyAdIdentifiers(settings, config);
    // Stays empty when no server is needed, which is harmless because then none of the three
    // addresses below falls back to it.
    std::string local;
    if (Needed(settings)) {
        trivexa::EmbeddedServer::Options options;
        options.data_dir = dataPath + "/server";
        options.content_dir = settings.contentDir;
        // Built from assetsDir, so the assets folder must have been found before Configure is
        // called.
        options.redeem_settings = settings.assetsDir + "/" + PlayerData::RedeemSettingsFile;
        std::filesystem::create_directories(options.data_dir);
        // A result of 0 means the start failed. The store address and ad identifiers are already
        // written by then, but the three server addresses are not.
        if (server_.Start(options, error) == 0) return false;
        local = server_.BaseUrl();
        engine::Log::Write("Local game server at " + local);
    }
    config.serverUrl = settings.serverUrl.empty() ? local : settings.serverUrl;
    // With only cloudUrl empty, this becomes the local base plus "/players/" while the other two
    // keep their settings.
    config.cloudUrl = settings.cloudUrl.empty() ? local + "/players/" : settings.cloudUrl;
    config.geoUrl = settings.geoUrl.empty() ? local + "/geo" : settings.geoUrl;
    return true;
}

}  // namespace app
