#pragma once

#include <vector>

#include "platform/engine/geometry.h"

// A picture as plain pixels in memory, row by row from the top-left corner.
struct PixelPicture {
    int width = 0;
    int height = 0;
    std::vector<engine::Color> pixels;

    PixelPicture() = default;
    PixelPicture(int w, int h, engine::Color fill = {})
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill)
    {
    }

    engine::Color& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const engine::Color& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
