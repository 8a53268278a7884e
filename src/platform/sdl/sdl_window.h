#pragma once

#include <SDL.h>

#include <vector>

#include "platform/engine/geometry.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/window_options.h"

namespace sdl {

// Where frames are drawn: a resizable portrait window, or (offscreen) a surface in memory.
// Every frame is drawn into a frame buffer that outlives the present, so the last frame can
// always be read back.
class SdlWindow {
public:
    // Throws std::runtime_error when no window or renderer can be made.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    bool IsOffscreen() const { return !window_; }
    // The pixels the renderer draws into, where the game owns them: offscreen only.
    SDL_Surface* OffscreenFrame() const { return surface_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Letterbox Fit() const { return Letterbox(width_, height_); }

    // Clears only `areas` of the frame buffer with the colour of the bars, keeping the rest of
    // the last frame.
    void BeginFrame(engine::Color bars, const std::vector<SDL_Rect>& areas);
    // Shows the frame buffer in the window.
    void EndFrame();
    bool HasFrame() const { return hasFrame_; }
    // A copy of the last frame (RGB, 24 bits); null before the first frame.
    SurfacePtr ReadFrame();

    // Mouse coordinates are in window points; the output may have more pixels (high DPI).
    engine::Vec2 WindowToOutput(engine::Vec2 point) const;
    // Follows a change of the window's size.
    void Resized();

private:
    void OpenWindow(const WindowOptions& options);
    void OpenOffscreen(const WindowOptions& options);
    void MakeFrameBuffer();
    void Close();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SurfacePtr surface_;  // offscreen: the frame itself
    TexturePtr frame_;    // window: the frame buffer
    int width_ = 0;
    int height_ = 0;
    bool hasFrame_ = false;
};

}  // namespace sdl
