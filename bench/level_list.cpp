// Opening and closing the level list (rows cloned from the template and destroyed), and one
// frame with the list shown, on the headless backend with the shipped data.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "data/database_entity.h"
#include "data/player_data.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/headless_platform.h"
#include "scene/game_scene.h"
#include "screens/sub_level_screen.h"
#include "screens/ui_manager.h"

namespace {

// The General Knowledge category: the most levels of the shipped bank.
constexpr int kCategory = 5;

struct Game {
    headless::HeadlessPlatform platform;
    PlayerData data;
    engine::Scene scene;
    std::unique_ptr<headless::HeadlessDriver> driver;

    Game()
    {
        engine::Log::SetEcho(false);
        std::string error;
        if (!data.Load(PlayerData::SourceAssetsDir(), error)) throw std::runtime_error(error);
        GameScene::Build(scene, data);
        driver = std::make_unique<headless::HeadlessDriver>(scene, platform.Services());
        scene.Load();
        UIManager::Instance->LoadingScreen->Hide();
        SubLevelScreen::selectMainLevel = kCategory;
    }
};

void BM_OpenAndCloseLevelList(benchmark::State& state)
{
    Game game;
    engine::Node& list = *UIManager::Instance->SubLevelScreen;
    for (auto _ : state) {
        list.Show();
        list.Hide();
        game.driver->Step();  // the destroyed rows are freed at the end of the frame
    }
    state.counters["rows"] = DatabaseEntity::Count_NoOfLevel(kCategory);
}
BENCHMARK(BM_OpenAndCloseLevelList)->Unit(benchmark::kMicrosecond);

void BM_FrameWithLevelListShown(benchmark::State& state)
{
    Game game;
    UIManager::Instance->SubLevelScreen->Show();
    for (int level = 0; level < DatabaseEntity::Count_NoOfLevel(kCategory); ++level) {
        DatabaseEntity::Set_TimerValue(kCategory, level);  // every row runs its clock text
    }
    game.driver->Step();
    for (auto _ : state) game.driver->Step();
}
BENCHMARK(BM_FrameWithLevelListShown)->Unit(benchmark::kMicrosecond);

} // namespace
