// Opening and closing the level list (rows cloned from the template and destroyed), and one
// frame with the list shown, on the headless backend with the shipped data.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "data/database_entity.h"
#include "screens/sub_level_screen.h"

namespace {

// The General Knowledge category: the most levels of the shipped bank.
constexpr int kCategory = 5;

// The level list of that category, ready to be shown.
struct Game : BenchGame {
    Game() { SubLevelScreen::selectMainLevel = kCategory; }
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

}  // namespace
