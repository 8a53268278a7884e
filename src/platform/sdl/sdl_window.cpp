/*
 * Owns the SDL window, renderer and the picture of the last frame. On screen, drawing goes into a
 * texture that EndFrame copies to the window; offscreen, a software renderer writes straight into
 * a surface and frame_ stays null. Drawing belongs between BeginFrame and EndFrame, which switch
 * the render target and mark the frame as readable for ReadFrame.
 */
#include "platform/sdl/sdl_window.h"

#include <stdexcept>
#include <string>

namespace sdl {
namespace {

// Reads SDL's last error, so it must be called before another SDL call can replace the message.
std::runtime_error Failure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// Offscreen frames need no display; the dummy driver still gives events and the clipboard API.
void InitVideo(bool offscreen)
{
    // SDL counts subsystem starts. This one adds to the count, so that the quit in Close does not
    // shut down video for whoever started it.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    if (offscreen && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    // An offscreen run carries on without video, since its software renderer needs only a surface.
    if (result != 0 && !offscreen) throw Failure("cannot start the video system");
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options)
{
    if (options.width <= 0 || options.height <= 0) throw std::runtime_error("the window size must be positive");
    // Asks for linear filtering; SDL applies the hint to textures as they are created, so it is
    // set before any exist here.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    InitVideo(options.offscreen);
    try {
        if (options.offscreen) {
            OpenOffscreen(options);
        } else {
            OpenWindow(options);
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so what was opened so far is
        // released here.
        Close();
        throw;
    }
}

SdlWindow::~SdlWindow() { Close(); }

void SdlWindow::Close()
{
    // The order matters: the texture belongs to the renderer, and the renderer draws into the
    // surface or window, so each goes before what it depends on.
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    surface_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::OpenWindow(const WindowOptions& options)
{
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) throw Failure("cannot open the window");
    Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | rendererFlags);
    // Without an accelerated renderer the software one is tried, still with render targets, which
    // the frame buffer needs.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | rendererFlags);
    if (!renderer_) throw Failure("cannot make a renderer");
    SDL_SetWindowMinimumSize(window_, 270, 480);
    MakeFrameBuffer();
}

void SdlWindow::OpenOffscreen(const WindowOptions& options)
{
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) throw Failure("cannot make the offscreen frame");
    renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    if (!renderer_) throw Failure("cannot make the software renderer");
    width_ = options.width;
    height_ = options.height;
}

void SdlWindow::MakeFrameBuffer()
{
    // This size is in output pixels, which can exceed the window's size in points on high-DPI
    // screens.
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (!frame_) throw Failure("cannot make the frame buffer");
    // The new texture holds no picture yet, so the next frame must be drawn whole.
    hasFrame_ = false;
}

void SdlWindow::Resized()
{
    if (IsOffscreen()) return;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // An unchanged pixel size keeps the buffer and the picture in it.
    if (width != width_ || height != height_) MakeFrameBuffer();
}

void SdlWindow::BeginFrame(engine::Color bars, const std::vector<SDL_Rect>& areas)
{
    // The texture still holds the last frame; only the given areas are painted over, and the rest
    // stays for a partial redraw.
    if (frame_) SDL_SetRenderTarget(renderer_, frame_.get());
    // A clip left from earlier drawing would cut the fills below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (areas.empty()) return;
    // Unblended, as a clear writes it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderFillRects(renderer_, areas.data(), static_cast<int>(areas.size()));
}

void SdlWindow::EndFrame()
{
    hasFrame_ = true;
    if (!frame_) {
        // Nothing is presented offscreen, so the queued drawing is flushed to make the surface
        // hold the finished frame.
        SDL_RenderFlush(renderer_);
        return;
    }
    // The window must be the target again before the buffer is copied to it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

SurfacePtr SdlWindow::ReadFrame()
{
    if (!hasFrame_) return nullptr;
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24));
    if (!copy) return nullptr;
    // Pixels are read from the current target, and the window's own back buffer is not dependable
    // after a present, so the kept texture is bound for the read.
    if (frame_) SDL_SetRenderTarget(renderer_, frame_.get());
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, copy->pixels, copy->pitch);
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
    return read == 0 ? std::move(copy) : nullptr;
}

engine::Vec2 SdlWindow::WindowToOutput(engine::Vec2 point) const
{
    // Offscreen there is no window, and points already are pixels.
    if (!window_) return point;
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    if (pointsWide <= 0 || pointsHigh <= 0) return point;
    // In a window 400 points wide with 800 output pixels, x 100 becomes 200.
    return {point.x * static_cast<float>(width_) / static_cast<float>(pointsWide),
            point.y * static_cast<float>(height_) / static_cast<float>(pointsHigh)};
}

}  // namespace sdl
