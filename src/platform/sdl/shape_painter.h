#pragma once

#include <SDL.h>

#include <vector>

#include "platform/engine/geometry.h"

namespace sdl {

// Rounded shapes drawn as triangles, in output pixels. Edges fade out over about a pixel so
// they look smooth even on the software renderer.
class ShapePainter {
public:
    explicit ShapePainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    void RoundedRect(const engine::Rect& rect, float radius, SDL_Color color);
    // A soft shadow: the shape blurred over `blur` pixels.
    void Shadow(const engine::Rect& rect, float radius, float blur, SDL_Color color);
    void Outline(const engine::Rect& rect, float radius, float width, SDL_Color color);
    // The part of the shape swept clockwise from 12 o'clock by `amount` (0..1) of a turn;
    // with a texture, the texture stretched over the rect and cut the same way.
    void Radial(const engine::Rect& rect, float radius, float amount, SDL_Color color, SDL_Texture* texture = nullptr);

private:
    struct Edge {
        engine::Vec2 point;
        engine::Vec2 normal;  // outwards
    };
    static std::vector<Edge> Perimeter(const engine::Rect& rect, float radius);
    // Fills the perimeter moved in by `inner` and fades to nothing at `outer` beyond it.
    void FeatheredFill(const std::vector<Edge>& edges, engine::Vec2 center, float inner, float outer,
                       SDL_Color color);
    void Submit(SDL_Texture* texture = nullptr);

    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace sdl
