#pragma once

#include <string>

namespace sdl {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // No window at all: a software renderer draws into memory, no display needed.
    bool offscreen = false;
    bool vsync = true;
    std::string title = "Trivexa";
};

}  // namespace sdl
