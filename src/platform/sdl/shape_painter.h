#pragma once

#include <SDL.h>

#include <vector>

#include "platform/engine/geometry.h"
#include "platform/sdl/draw_list.h"

namespace sdl {

// Radially filled shapes, drawn as a fan of triangles in output pixels.
class ShapePainter {
public:
    explicit ShapePainter(DrawList& frame) : frame_(frame) {}

    // The part of the rounded rect swept clockwise from 12 o'clock by `amount` (0..1) of a
    // turn; with a texture, the texture stretched over the rect and cut the same way.
    void Radial(const engine::Rect& rect, float radius, float amount, SDL_Color color, SDL_Texture* texture = nullptr);

private:
    // The rounded rect's outline, clockwise from 12 o'clock.
    static std::vector<engine::Vec2> Perimeter(const engine::Rect& rect, float radius);

    DrawList& frame_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdl
