// One frame of each busy screen of the real game (category screen, play screen with a flag
// question, scratch card) drawn by the software renderer, at the scene's own size and at half
// of it. The picture cache is filled from content/ as after a first launch. A steady frame
// draws what the last one drew, so the frame buffer is kept; in the "Changing" ones a button
// is pressed and let go on alternate frames, so only the button is drawn again; in the
// "Redrawn" one it is hidden and shown, which draws again only where the button is or was; in
// the "Moved" one the whole screen slides by a pixel and back, as in a transition, so every
// pixel of every frame is drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_game.h"
#include "platform/engine/random_source.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/button.h"
#include "screens/sub_level_screen.h"

namespace {

constexpr int kNationalFlag = 8;  // picture quiz, by category index

sdl::BackendOptions Offscreen(int width, int height)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sdl::BackendOptions options;
    options.window.offscreen = true;
    options.window.width = width;
    options.window.height = height;
    return options;
}

// The game scene drawn by the desktop backend, with every picture in the cache.
struct DrawnGame : BenchGame {
    DrawnGame(int width, int height) : backend(Offscreen(width, height))
    {
        std::filesystem::copy(std::string(TRIVEXA_SOURCE_DIR) + "/content/QuizGame",
                              platform.files.PersistentDataPath() + "/QuizGame",
                              std::filesystem::copy_options::recursive);
        platform.http.On("GET", "file://", [](const headless::HttpRequest& request) {
            std::ifstream file(request.url.substr(std::string("file://").size()), std::ios::binary);
            if (!file) return headless::ScriptedHttpClient::Status(404);
            return headless::ScriptedHttpClient::Ok(
                std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        });
    }

    // Shows a screen and lets its opening settle, so every picture and text is decoded once.
    void Open(engine::Node* screen)
    {
        engine::RandomSource::Seed(13);  // the same question and answer order in every run
        screen->Show();
        for (int frame = 0; frame < 90; ++frame) Frame();
    }
    void Frame() { backend.Step(scene, platform.Services(), 1.0 / 60); }

    sdl::SdlBackend backend;
};

enum class Change { None, Press, Hide, Move };

template <class OpenScreen>
void MeasureFrames(benchmark::State& state, const std::string& screen, OpenScreen open, const char* button = nullptr,
                   Change change = Change::Press)
{
    DrawnGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    open(game);
    engine::Node* node = button ? &game.driver->At(button) : nullptr;
    if (!node) change = Change::None;
    float home = node ? node->rect.anchoredPosition.x : 0;
    for (auto _ : state) {
        if (change == Change::Press) {
            auto& pressed = node->Require<ui::Button>().pressed;
            pressed = !pressed;
        }
        if (change == Change::Hide) node->SetActive(!node->ActiveSelf());
        if (change == Change::Move)
            node->rect.anchoredPosition.x = node->rect.anchoredPosition.x == home ? home + 1 : home;
        game.Frame();
    }
    // TRIVEXA_BENCH_SHOTS=DIR keeps a frame of each case, to compare pixels: one with the
    // button let go and shown, whatever the count of frames measured.
    if (const char* folder = std::getenv("TRIVEXA_BENCH_SHOTS")) {
        if (change == Change::Press) node->Require<ui::Button>().pressed = false;
        if (change == Change::Hide) node->Show();
        if (change == Change::Move) node->rect.anchoredPosition.x = home;
        game.Frame();
        std::string error;
        game.backend.SaveScreenshot(std::string(folder) + "/" + screen + "_" + std::to_string(state.range(0)) + ".png",
                                    error);
    }
}

void BM_CategoryFrame(benchmark::State& state)
{
    MeasureFrames(state, "category", [](DrawnGame& game) { game.Open(UIManager::Instance->LevelScreen); });
}

void BM_PlayFrame(benchmark::State& state)
{
    MeasureFrames(state, "play", [](DrawnGame& game) {
        SubLevelScreen::selectMainLevel = kNationalFlag;
        game.Open(UIManager::Instance->PlayArea);
    });
}

void BM_ScratchCardFrame(benchmark::State& state)
{
    MeasureFrames(state, "scratch_card", [](DrawnGame& game) { game.Open(UIManager::Instance->ScratchScreen); });
}

void BM_CategoryFrameChanging(benchmark::State& state)
{
    MeasureFrames(
        state, "category_changing", [](DrawnGame& game) { game.Open(UIManager::Instance->LevelScreen); },
        "LevelScreen/Shop");
}

void BM_CategoryFrameRedrawn(benchmark::State& state)
{
    MeasureFrames(
        state, "category_redrawn", [](DrawnGame& game) { game.Open(UIManager::Instance->LevelScreen); },
        "LevelScreen/Shop", Change::Hide);
}

void BM_CategoryFrameMoved(benchmark::State& state)
{
    MeasureFrames(
        state, "category_moved", [](DrawnGame& game) { game.Open(UIManager::Instance->LevelScreen); }, "LevelScreen",
        Change::Move);
}

void BM_PlayFrameChanging(benchmark::State& state)
{
    MeasureFrames(
        state, "play_changing",
        [](DrawnGame& game) {
            SubLevelScreen::selectMainLevel = kNationalFlag;
            game.Open(UIManager::Instance->PlayArea);
        },
        "PlayArea/Header/Back");
}

void BM_ScratchCardFrameChanging(benchmark::State& state)
{
    MeasureFrames(
        state, "scratch_card_changing", [](DrawnGame& game) { game.Open(UIManager::Instance->ScratchScreen); },
        "ScratchScreen/Close");
}

void BothSizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"width", "height"})->Args({1080, 1920})->Args({540, 960});
    bench->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_CategoryFrame)->Apply(BothSizes);
BENCHMARK(BM_PlayFrame)->Apply(BothSizes);
BENCHMARK(BM_ScratchCardFrame)->Apply(BothSizes);
BENCHMARK(BM_CategoryFrameChanging)->Apply(BothSizes);
BENCHMARK(BM_CategoryFrameRedrawn)->Apply(BothSizes);
BENCHMARK(BM_CategoryFrameMoved)->Apply(BothSizes);
BENCHMARK(BM_PlayFrameChanging)->Apply(BothSizes);
BENCHMARK(BM_ScratchCardFrameChanging)->Apply(BothSizes);

}  // namespace
