#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "data/player_data.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/headless_platform.h"
#include "scene/game_scene.h"

// The real game scene on the headless backend with the shipped data, past the loading screen.
// `adjust` may change the data before the scene is built.
class BenchGame {
public:
    template <class Adjust>
    explicit BenchGame(Adjust adjust)
    {
        engine::Log::SetEcho(false);
        std::string error;
        if (!data.Load(PlayerData::SourceAssetsDir(), error)) throw std::runtime_error(error);
        adjust(data);
        GameScene::Build(scene, data);
        driver = std::make_unique<headless::HeadlessDriver>(scene, platform.Services());
        scene.Load();
        UIManager::Instance->LoadingScreen->Hide();
    }
    BenchGame() : BenchGame([](PlayerData&) {}) {}

    headless::HeadlessPlatform platform;
    PlayerData data;
    engine::Scene scene;
    std::unique_ptr<headless::HeadlessDriver> driver;
};
