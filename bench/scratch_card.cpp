// One frame of the scratch card while the finger is held on it: a stamp is dropped and every
// trigger shape of the card (foil squares, check points, the stamps so far) is tested for
// overlaps. Measured with a given number of stamps already on the card.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_game.h"
#include "platform/engine/pointer.h"

namespace {

// The scratch card, shown.
struct Game : BenchGame {
    Game()
    {
        engine::Pointer::Reset();
        UIManager::Instance->ScratchScreen->Show();
        driver->Step();
    }
    ~Game() { engine::Pointer::Reset(); }
};

// Small circles in the middle of the card: they touch a check point or two, never all of them,
// so the card stays unrevealed for as long as the benchmark runs.
engine::Vec2 Along(long frame)
{
    const float angle = static_cast<float>(frame) * 0.05f;
    return {540 + 20 * std::cos(angle), 1000 + 20 * std::sin(angle)};
}

void BM_ScratchFrame(benchmark::State& state)
{
    Game game;
    engine::Node& stamps = game.driver->At("ScratchScreen/MaskClone");
    long frame = 0;
    engine::Pointer::Press(Along(frame));
    while (stamps.ChildCount() < state.range(0)) {
        engine::Pointer::MoveTo(Along(++frame));
        game.driver->Step();
    }
    const int before = stamps.ChildCount();
    for (auto _ : state) {
        engine::Pointer::MoveTo(Along(++frame));
        game.driver->Step();
    }
    state.counters["stamps at start"] = before;
}
BENCHMARK(BM_ScratchFrame)->Arg(0)->Arg(300)->Arg(1200)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
