/*
 * Ties the window, renderer, input and services into one frame loop. Run repeats RunFrame, which
 * measures the time for Step; Step gathers input, lets the scene run with Draw as its callback,
 * then closes the frame for renderer and pointer. Draw lists the whole frame each time but
 * repaints as little of the kept frame buffer as the comparison with the last one allows.
 */
#include "platform/sdl/sdl_backend.h"

#include <fstream>

#include "platform/engine/pointer.h"
#include "platform/engine/scene.h"
#include "platform/sdl/png_encoder.h"
#include "platform/services/platform_services.h"

namespace sdl {
namespace {

constexpr engine::Color kBars = engine::Color::Hex(0x1E1740);
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

// The window is built first because the renderer takes its SDL renderer and offscreen surface from
// it.
SdlBackend::SdlBackend(const BackendOptions& options)
    : window_(options.window),
      renderer_(window_.Renderer(), options.assetsDir, window_.OffscreenFrame()),
      audio(options.assetsDir, options.window.offscreen),
      urls(!options.window.offscreen)
{
}

void SdlBackend::Provide(services::PlatformServices& services)
{
    // The services receive pointers to members of this object, so it must outlive their use.
    services.audio = &audio;
    services.toast = &toast;
    services.share = &share;
    services.urlOpener = &urls;
    services.screenCapture = &capture;
}

void SdlBackend::Step(engine::Scene& scene, services::PlatformServices& services, double seconds)
{
    PollEvents(scene);
    services.Poll();
    scene.Frame(seconds, [&] { Draw(scene); });
    renderer_.EndFrame();
    // The pointer's frame ends after the scene's, so the input gathered by PollEvents is still
    // current while the scene runs.
    engine::Pointer::EndFrame();
}

void SdlBackend::RunFrame(engine::Scene& scene, services::PlatformServices& services)
{
    Step(scene, services, clock_.Tick());
}

void SdlBackend::Run(engine::Scene& scene, services::PlatformServices& services, const std::function<bool()>& done)
{
    // An empty `done` means running until the window closes; otherwise it is asked before each
    // frame, so it can prevent even the first.
    while (open_ && !(done && done())) {
        std::uint64_t start = SDL_GetPerformanceCounter();
        RunFrame(scene, services);
        // Vsync paces most displays; this keeps a display without it near 60 frames a second.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        // The delay is cut to whole milliseconds: a frame that took 5 ms leaves 11.67 ms and waits
        // 11.
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
    }
}

void SdlBackend::PollEvents(engine::Scene& scene)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            open_ = false;
        } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // A resize can replace the frame buffer, after which Draw has no kept frame to patch
            // and draws everything.
            window_.Resized();
        } else {
            // Converting the point (1, 1) yields the scale itself: 2 on each axis when the output
            // has twice as many pixels as the window has points.
            engine::Vec2 perPoint = window_.WindowToOutput({1, 1});
            input.Handle(event, scene, window_.Fit(), perPoint);
        }
    }
}

void SdlBackend::Draw(engine::Scene& scene)
{
    Letterbox fit = window_.Fit();
    renderer_.Draw(scene, fit);
    // Listed after the scene so that the toast lies on top, and before the comparison so that a
    // fading toast counts as a change.
    renderer_.DrawToast(toast, fit);
    // The frame buffer outlives the present: a frame like the last one leaves it as it is.
    if (!window_.HasFrame()) {
        DrawWhole();
    } else if (renderer_.Changed()) {
        // When few calls changed, only the rectangle they touch is drawn again.
        SDL_Rect area{};
        if (!renderer_.ChangedArea(area)) {
            DrawWhole();
        } else {
            // What the frame paints over unblended needs no clearing.
            window_.BeginFrame(kBars, renderer_.Uncovered(area));
            renderer_.Replay(area);
        }
    }
    // Runs even when nothing was redrawn, so the kept picture is presented again.
    window_.EndFrame();
}

void SdlBackend::DrawWhole()
{
    // A background picture over all the window leaves nothing of the clear to be seen.
    window_.BeginFrame(kBars, renderer_.Uncovered({0, 0, window_.Width(), window_.Height()}));
    renderer_.Replay();
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string& error)
{
    SurfacePtr frame = window_.ReadFrame();
    if (!frame) {
        error = "no frame has been drawn yet";
        return false;
    }
    std::string png = PngEncoder::Encode(frame.get());
    if (png.empty()) {
        error = std::string("cannot encode the frame: ") + SDL_GetError();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Flushing brings late write errors to light, and a file that could not be opened also ends
    // here because the stream stays failed.
    if (!out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sdl
