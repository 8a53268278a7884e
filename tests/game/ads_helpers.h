/*
 * Shared ground for the advertising tests: known identifiers, a log counter, a way to read why a
 * tap was refused, and two test scenes. AdsGame runs the whole game with the ad services and
 * overlays added, while BareAdsScene holds nothing but an empty services node for a test to fill.
 * Both write the identifiers into the global configuration in their constructors, so they are
 * there before the services start. Tests then load, show or close advertisements through the
 * scripted networks and look at what was recorded.
 */
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ads/ad_service.h"
#include "game/game_config.h"
#include "platform/engine/log.h"
#include "scene/ad_overlay_layout.h"
#include "scene/ads_services_layout.h"
#include "scene/game_scene.h"
#include "test_game.h"

namespace ads_test {

using services::AdKind;

inline constexpr const char* kBannerId = "111111111111111_222222222222201";
inline constexpr const char* kInterstitialId = "111111111111111_222222222222202";
inline constexpr const char* kRewardedId = "111111111111111_222222222222203";
inline constexpr const char* kTestDevice = "0a1b2c3d-0000-4000-8000-00000000abcd";
inline constexpr const char* kVideoGame = "7000001";
inline constexpr const char* kRewardedGame = "7000002";
inline constexpr const char* kPlaceholderApp = "ads-pub-1234567890123456~1234567890";

inline void SetAdIdentifiers()
{
    // A reference, so the writes land in the one configuration the whole process shares; fields
    // not named here keep their values.
    GameConfig& config = GameConfig::Current();
    config.adBannerId = kBannerId;
    config.adInterstitialId = kInterstitialId;
    config.adRewardedId = kRewardedId;
    config.adTestDeviceId = kTestDevice;
    config.videoGameId = kVideoGame;
    config.videoInterstitialPlacement = "video";
    config.videoRewardedPlacement = "rewardedVideo";
    config.rewardedVideoGameId = kRewardedGame;
    config.placeholderAppId = kPlaceholderApp;
    config.placeholderBannerId = "ads-pub-1234567890123456/0000000001";
    config.placeholderInterstitialId = "ads-pub-1234567890123456/0000000002";
    config.placeholderRewardedId = "ads-pub-1234567890123456/0000000003";
}

inline int CountLines(const std::string& line)
{
    const auto& lines = engine::Log::Lines();
    // Counts lines equal to the whole text; a line that merely contains it is not counted.
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Why a tap at the path was refused; empty when it went through.
inline std::string TapRefusal(headless::HeadlessDriver& driver, std::string_view path)
{
    try {
        // The driver throws std::runtime_error for a tap it refuses, and its text tells the tests
        // the reason, such as "disabled" or "covered". Exceptions of other types pass through to
        // the test.
        driver.Tap(path);
    } catch (const std::runtime_error& refused) {
        return refused.what();
    }
    return {};
}

// The whole game with its advertising in the scene, on the scripted ad networks, or on the
// scene's own house advertisements when the platform offers none.
class AdsGame : public TestGame {
public:
    explicit AdsGame(bool houseAds = false)
    {
        SetAdIdentifiers();
        if (houseAds) {
            // Cleared in the constructor because StartWithAds later hands these same services to
            // the driver.
            platform.Services().ads = nullptr;
            platform.Services().videoAds = nullptr;
        }
    }

    void StartWithAds()
    {
        scene = std::make_unique<engine::Scene>();
        GameScene::Build(*scene, data);
        // Until the game scene builds the advertising itself.
        engine::Node& root = scene->Root();
        // The advertising nodes are added only where the path finds none, so a scene that has its
        // own does not get a second set. This happens before Load, and the single step after it
        // lets the services run their Start.
        if (!root.Find("Services/AdService")) AdsServicesLayout::Build(root.At("Services"));
        if (!root.Find("AdOverlay")) AdOverlayLayout::Build(root);
        driver = std::make_unique<headless::HeadlessDriver>(*scene, platform.Services());
        scene->Load();
        driver->Step();
    }

    void StartWithAdsAtMainScreen()
    {
        // The document answers are scripted before the game starts, so its first request already
        // finds them: "null" for reading and an empty object for writing.
        platform.http.On("GET", DocumentUrl(), headless::ScriptedHttpClient::Ok("null"));
        platform.http.On("PUT", DocumentUrl(), headless::ScriptedHttpClient::Ok("{}"));
        StartWithAds();
        // Steps until the main screen shows, at most 600 times, and throws if it never does, so a
        // stuck start fails here and not at some later tap.
        for (int i = 0; i < 600 && !driver->IsShown("MainScreen"); ++i) driver->Step();
        if (!driver->IsShown("MainScreen")) throw std::runtime_error("the main screen never showed");
    }

    // Both full-screen advertisements of the primary network have loaded.
    void LoadBoth()
    {
        platform.ads.FinishLoading(AdKind::Interstitial);
        platform.ads.FinishLoading(AdKind::RewardedVideo);
    }

    headless::ScriptedAdNetwork& ads() { return platform.ads; }
    headless::ScriptedVideoAdNetwork& videoAds() { return platform.videoAds; }
};

// Only the ad services on the scripted networks: no screens, no overlays.
class BareAdsScene {
public:
    BareAdsScene()
    {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // The configuration is reset first and the identifiers are written second; the other way
        // round the reset would wipe them. Starting from defaults also keeps values set by an
        // earlier test out of this one.
        GameConfig::Current() = GameConfig{};
        SetAdIdentifiers();
        // The service's actions are static and outlive the scene, so clearing them is tied to its
        // teardown.
        scene.AddTeardown(AdService::Clear);
    }
    void Load()
    {
        scene.Load();
        driver.Step();
    }
    headless::HeadlessPlatform platform;
    engine::Scene scene;
    // Members are initialised in the order declared: this node needs the scene above it, and the
    // driver needs both the scene and the platform, so the order has to stay.
    engine::Node& services = scene.Root().AddChild("Services");
    headless::HeadlessDriver driver{scene, platform.Services()};
};

}  // namespace ads_test
