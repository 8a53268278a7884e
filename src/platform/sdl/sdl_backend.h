#pragma once

#include <functional>
#include <string>

#include "platform/sdl/desktop_share.h"
#include "platform/sdl/frame_clock.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_screen_capture.h"
#include "platform/sdl/sdl_toast.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_options.h"

namespace engine {
class Scene;
}

namespace services {
struct PlatformServices;
}

namespace sdl {

struct BackendOptions {
    WindowOptions window;
    std::string assetsDir = std::string(TRIVEXA_SOURCE_DIR) + "/assets";
};

// The desktop: a window (or an offscreen frame), drawing, input, sound and the services only
// a display can give. Each frame: events, finished transfers, the scene's frame, drawing with
// the toast above it, present.
class SdlBackend {
public:
    // Throws std::runtime_error when no window can be opened.
    explicit SdlBackend(const BackendOptions& options = {});
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Fills in audio, toast, share, URL opener and screen capture.
    void Provide(services::PlatformServices& services);

    // One frame of the given length of game time.
    void Step(engine::Scene& scene, services::PlatformServices& services, double seconds);
    // One frame as long as the real time since the last one.
    void RunFrame(engine::Scene& scene, services::PlatformServices& services);
    // Frames at up to 60 a second until the window is closed or `done` returns true.
    void Run(engine::Scene& scene, services::PlatformServices& services, const std::function<bool()>& done = {});

    // Saves the last drawn frame as a PNG file; false with the reason in `error`.
    bool SaveScreenshot(const std::string& path, std::string& error);
    bool IsOpen() const { return open_; }

    SdlWindow& Window() { return window_; }
    SceneRenderer& Renderer() { return renderer_; }

private:
    void PollEvents(engine::Scene& scene);
    void Draw(engine::Scene& scene);
    // Clears the frame buffer and draws the frame listed into it.
    void DrawWhole();

    SdlWindow window_;
    SceneRenderer renderer_;
    FrameClock clock_;
    bool open_ = true;

public:
    // The services; declared after the window they draw into and read from.
    SdlInput input;
    SdlAudio audio;
    SdlToast toast;
    SdlUrlOpener urls;
    DesktopShare share;
    SdlScreenCapture capture{window_};
};

}  // namespace sdl
