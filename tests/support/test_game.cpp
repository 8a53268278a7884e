/*
 * Sets up a headless game for tests: construction loads the data and resets the shared config,
 * then Start builds the scene and its driver. StartAtMainScreen scripts the cloud replies before
 * that.
 */
#include "test_game.h"

#include <stdexcept>

#include "game/game_config.h"
#include "platform/engine/log.h"
#include "scene/game_scene.h"

TestGame::TestGame()
{
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    std::string error;
    if (!data.Load(PlayerData::SourceAssetsDir(), error)) throw std::runtime_error(error);
    GameConfig& config = GameConfig::Current();
    // The config outlives each test, so values left by an earlier one are wiped first.
    config = GameConfig{};
    config.serverUrl = kServer;
    config.cloudUrl = kCloud;
    config.geoUrl = kGeo;
}

TestGame::~TestGame()
{
    // The driver was built on the scene, so it goes first.
    driver.reset();
    scene.reset();
}

void TestGame::Start()
{
    scene = std::make_unique<engine::Scene>();
    GameScene::Build(*scene, data);
    driver = std::make_unique<headless::HeadlessDriver>(*scene, platform.Services());
    scene->Load();
}

void TestGame::StartAtMainScreen(const std::string& storedRecord)
{
    platform.http.On("GET", DocumentUrl(), headless::ScriptedHttpClient::Ok(storedRecord));
    platform.http.On("PUT", DocumentUrl(), headless::ScriptedHttpClient::Ok("{}"));
    Start();
    // Gives up after 600 steps.
    for (int i = 0; i < 600 && !driver->IsShown("MainScreen"); ++i) driver->Step();
    if (!driver->IsShown("MainScreen")) throw std::runtime_error("the main screen never showed");
}

std::string TestGame::DocumentUrl() const { return std::string(kCloud) + platform.device.identifier + ".json"; }
