/*
 * Gives tests a window-less backend, a scene to fill and ways to read back the pixels drawn. A
 * test adds nodes to the scene, calls Frame to step the backend, then samples the frame kept in
 * shown_, which stays as it was until the next Frame call. Pixels are read as three bytes each,
 * red first, both from frames and from decoded PNG files.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/pointer.h"
#include "platform/engine/scene.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/platform_services.h"
#include "platform/ui/image.h"

// An offscreen 540 x 960 backend (half the reference size) with a fresh scene.
class SdlOffscreenTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // The log and the pointer are static state that outlives a test, so both are reset here;
    // otherwise error lines of an earlier test would be counted in this one.
    SdlOffscreenTest()
    {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Pointer::Reset();
        backend.Provide(services);
    }
    ~SdlOffscreenTest() override { engine::Log::SetEcho(true); }

    // Static, because the initializer of the backend member calls it before the constructor body
    // runs. Tests also use it to make a second backend of the same size.
    static sdl::BackendOptions Offscreen(int width = kWidth, int height = kHeight)
    {
        sdl::BackendOptions options;
        options.window.offscreen = true;
        options.window.width = width;
        options.window.height = height;
        return options;
    }

    // A plain panel at a reference-screen rect.
    engine::Node& Panel(engine::Node& parent, const std::string& name, engine::Rect at, engine::Color color)
    {
        engine::Node& node = parent.AddChild(name);
        // With anchors and pivot at (0, 0) the position is an offset from the parent's corner, so
        // under a nested parent `at` is relative to that parent.
        node.rect.anchorMin = node.rect.anchorMax = node.rect.pivot = {0, 0};
        node.rect.anchoredPosition = {at.x, at.y};
        node.rect.sizeDelta = {at.width, at.height};
        node.Add<ui::Image>().color = color;
        return node;
    }

    // Loads the scene on the first call only. The output is read once, after the last step, so the
    // frames between are not kept.
    void Frame(int count = 1)
    {
        if (!scene.IsLoaded()) scene.Load();
        for (int i = 0; i < count; ++i) backend.Step(scene, services, 1.0 / 60);
        shown_ = backend.Window().ReadFrame();
    }

    // The output pixel at (x, y) of the last frame, counted from the top-left corner.
    SDL_Color Pixel(int x, int y) const { return shown_ ? PixelOf(shown_.get(), x, y) : SDL_Color{}; }
    // The pixel at a reference-screen point.
    SDL_Color PixelAtReference(float x, float y) const
    {
        // The division by 2 holds for the default 540 x 960 window only.
        return Pixel(static_cast<int>(x / 2), static_cast<int>(y / 2));
    }

    // Compares each colour channel by itself and ignores alpha.
    static bool Near(SDL_Color got, engine::Color want, int slack = 6)
    {
        return std::abs(got.r - want.r) <= slack && std::abs(got.g - want.g) <= slack &&
               std::abs(got.b - want.b) <= slack;
    }

    static sdl::SurfacePtr DecodePng(const std::string& bytes)
    {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 hands the stream to IMG_Load_RW, which closes it even when decoding fails.
        sdl::SurfacePtr decoded(IMG_Load_RW(stream, 1));
        if (!decoded) return nullptr;
        return sdl::SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGB24, 0));
    }

    static SDL_Color PixelOf(SDL_Surface* surface, int x, int y)
    {
        // Rows are stepped by pitch because they may be padded beyond width * 3 bytes.
        auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255};
    }

    sdl::SurfacePtr shown_;
    sdl::SdlBackend backend{Offscreen()};
    services::PlatformServices services;
    engine::Scene scene;
};

// The channels are cast to int because a Uint8 would be printed as a character.
inline std::ostream& operator<<(std::ostream& out, const SDL_Color& c)
{
    return out << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
