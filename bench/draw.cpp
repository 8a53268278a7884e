// The busy widget demo drawn by the software renderer at 540 x 960: one steady frame, and the
// way from nothing to the first drawn frame (backend, scene, pictures, texts).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/platform_services.h"
#include "scene/widget_demo.h"

namespace {

sdl::BackendOptions Offscreen()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetEcho(false);
    sdl::BackendOptions options;
    options.window.offscreen = true;
    return options;
}

void BM_DemoFrame(benchmark::State& state)
{
    sdl::BackendOptions options = Offscreen();
    sdl::SdlBackend backend(options);
    services::PlatformServices services;
    backend.Provide(services);
    engine::Scene scene;
    WidgetDemo::Build(scene.Root(), options.assetsDir, &backend.toast);
    scene.Load();
    backend.Step(scene, services, 1.0 / 60);  // pictures and texts decoded once, as a real screen does
    for (auto _ : state) {
        backend.toast.Show("Welcome to Trivexa!");  // keep the overlay on screen
        backend.Step(scene, services, 1.0 / 60);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FirstDemoFrame(benchmark::State& state)
{
    sdl::BackendOptions options = Offscreen();
    for (auto _ : state) {
        sdl::SdlBackend backend(options);
        services::PlatformServices services;
        backend.Provide(services);
        engine::Scene scene;
        WidgetDemo::Build(scene.Root(), options.assetsDir, &backend.toast);
        scene.Load();
        backend.Step(scene, services, 1.0 / 60);
    }
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_FirstDemoFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
