// A two-hour session on a virtual clock with every level lock and the energy-ad cool-down
// running and the level list shown: reports the kept log lines and the heap in use after the
// first minute, the first hour and the second hour. Flat means the second hour adds nothing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench_game.h"
#include "data/database_entity.h"
#include "game/timer.h"
#include "screens/sub_level_screen.h"

namespace {

constexpr double kHour = 3600;
// Timers wait whole seconds, so quarter-second frames meet every tick.
constexpr double kStep = 0.25;

// Heap in use, large blocks that malloc maps by themselves included.
double HeapKiB()
{
    struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024.0;
}

// Sets every cool-down to its full length and starts them all; the number of countdowns.
int LockEverything()
{
    int countdowns = 1;
    for (int i = 0; i < DatabaseEntity::Count_MainLevelEntity(); ++i) {
        for (int j = 0; j < DatabaseEntity::Count_NoOfLevel(i); ++j) DatabaseEntity::Set_TimerValue(i, j);
        countdowns += DatabaseEntity::Count_NoOfLevel(i);
    }
    DatabaseEntity::Set_EnergyAdsTimerValue();
    Timer::StartAllTimer();
    return countdowns;
}

void BM_TwoHourSessionWithEveryLockRunning(benchmark::State& state)
{
    for (auto _ : state) {
        // Longer than the session, so every countdown runs to its end.
        BenchGame game([](PlayerData& data) { data.defaultRecord.TimeValue = static_cast<int>(3 * kHour); });
        SubLevelScreen::selectMainLevel = 5;
        UIManager::Instance->SubLevelScreen->Show();
        int countdowns = LockEverything();
        game.driver->Advance(60, kStep);
        double heapAtStart = HeapKiB();
        game.driver->Advance(kHour - 60, kStep);
        double heapAfterOneHour = HeapKiB();
        double linesAfterOneHour = static_cast<double>(engine::Log::Lines().size());
        game.driver->Advance(kHour, kStep);
        state.counters["heap_KiB_1min"] = heapAtStart;
        state.counters["heap_KiB_1h"] = heapAfterOneHour;
        state.counters["heap_KiB_2h"] = HeapKiB();
        state.counters["log_lines_1h"] = linesAfterOneHour;
        state.counters["log_lines_2h"] = static_cast<double>(engine::Log::Lines().size());
        state.counters["countdowns"] = countdowns;
    }
}
BENCHMARK(BM_TwoHourSessionWithEveryLockRunning)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
