#pragma once

#include <SDL.h>

#include <string>

namespace sdl {

// Everything that decides how a plain panel looks, in output pixels.
struct PanelLook {
    int width = 0;
    int height = 0;
    float radius = 0;
    SDL_Color face{255, 255, 255, 255};
    float outlineWidth = 0;
    SDL_Color outline{0, 0, 0, 0};
    float shadowOffset = 0;  // downwards; 0: no shadow
    float shadowBlur = 0;
    SDL_Color shadow{0, 0, 0, 0};

    // How far the picture reaches beyond the panel's own rect on each side.
    int Margin() const;
    std::string Key() const;
};

}  // namespace sdl
