/*
 * Times one scene frame over a fixed tree of panels, images, texts and waiting coroutines.
 * BuildBusyScene fills the tree, then the benchmark loads it, runs one untimed frame and times
 * Scene::Frame alone.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// A behaviour that keeps one routine alive: it waits a frame, forever.
class Ticker : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Tick()); }
    void Update() override { ++updates; }

    engine::Routine Tick()
    {
        // The co_await hands control back on each pass; without it this loop would never return to
        // the scene.
        for (;;) co_await engine::NextFrame{};
    }

    long updates = 0;
};

// 2,000 nodes in 20 panels of 100, every tenth node running a routine.
void BuildBusyScene(engine::Scene& scene)
{
    for (int p = 0; p < 20; ++p) {
        auto& panel = scene.Root().AddChild("Panel" + std::to_string(p));
        panel.rect.Stretch(10, 10, 10, 10);
        panel.Add<ui::Image>();
        for (int n = 0; n < 99; ++n) {
            auto& node = panel.AddChild("Node" + std::to_string(n));
            node.rect.Place({0, 0}, {float(n % 10) * 100, float(n / 10) * 100}, {90, 90});
            if (n % 2)
                node.Add<ui::Text>().text = "42";
            else
                node.Add<ui::Image>();
            // n runs from 0 to 98, so 0, 10, ... 90 match: 10 per panel, 200 over the 20 panels.
            if (n % 10 == 0) node.Add<Ticker>();
        }
    }
}

void BM_FrameOf2000NodesAnd200Routines(benchmark::State& state)
{
    engine::Log::SetEcho(false);
    engine::Scene scene;
    BuildBusyScene(scene);
    scene.Load();
    // Run outside the timed loop so that first-frame work is not measured.
    scene.Frame(1.0 / 60);
    for (auto _ : state) scene.Frame(1.0 / 60);
    state.counters["routines"] = scene.Routines().Count();
}
BENCHMARK(BM_FrameOf2000NodesAnd200Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
