#include <benchmark/benchmark.h>

#include "device/safe_area.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/headless/headless_device.h"
#include "platform/services/service_locator.h"

namespace {

// One scene with a safe-area panel on a device the benchmark sets.
struct Fixture {
    headless::HeadlessDevice device;
    services::PlatformServices services;
    engine::Scene scene;
    SafeArea* area = nullptr;

    Fixture()
    {
        engine::Log::SetEcho(false);
        device.display = {1080, 2340};
        device.safeArea = {0, 0, 1080, 2260};
        services.device = &device;
        services::ServiceLocator::Set(&services);
        area = &scene.Root().AddChild("Panel").Add<SafeArea>();
        scene.Load();
    }
    ~Fixture() { services::ServiceLocator::Set(nullptr); }
};

// The every-frame cost when nothing changed: one query and one comparison.
void BM_RefreshUnchanged(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) fixture.area->Refresh();
}
BENCHMARK(BM_RefreshUnchanged);

// A rectangle that changes every frame: anchors written and the line logged each time.
void BM_RefreshChanging(benchmark::State& state)
{
    Fixture fixture;
    int frame = 0;
    for (auto _ : state) {
        fixture.device.safeArea.height = 2260.0f - static_cast<float>(++frame % 100);
        fixture.area->Refresh();
        if (engine::Log::Lines().size() > 10000) engine::Log::Clear();
    }
}
BENCHMARK(BM_RefreshChanging);

}  // namespace
