#include "platform/sdl/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kFeather = 1.2f;

SDL_Vertex Vertex(Vec2 at, SDL_Color color, Vec2 uv = {})
{
    return SDL_Vertex{SDL_FPoint{at.x, at.y}, color, SDL_FPoint{uv.x, uv.y}};
}

SDL_Color Transparent(SDL_Color color) { return {color.r, color.g, color.b, 0}; }

// Clockwise angle from 12 o'clock, 0 .. 2 pi.
float TurnOf(Vec2 offset)
{
    float angle = std::atan2(offset.x, -offset.y);
    return angle < 0 ? angle + 2 * std::numbers::pi_v<float> : angle;
}

// Where the ray from `center` at the clockwise angle `turn` crosses the segment from a to b.
Vec2 RayHit(Vec2 center, float turn, Vec2 a, Vec2 b)
{
    Vec2 direction{std::sin(turn), -std::cos(turn)};
    Vec2 along = b - a;
    Vec2 offset = a - center;
    float denominator = direction.x * along.y - direction.y * along.x;
    if (std::abs(denominator) < 1e-6f) return a;
    float share = (direction.y * offset.x - direction.x * offset.y) / denominator;
    return a + along * std::clamp(share, 0.0f, 1.0f);
}

} // namespace

std::vector<ShapePainter::Edge> ShapePainter::Perimeter(const Rect& rect, float radius)
{
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    int steps = std::clamp(static_cast<int>(radius / 3), 3, 12);
    // Corner centres clockwise from the top right; each arc starts a quarter turn on.
    const Vec2 centres[4] = {{rect.x + rect.width - radius, rect.y + radius},
                             {rect.x + rect.width - radius, rect.y + rect.height - radius},
                             {rect.x + radius, rect.y + rect.height - radius},
                             {rect.x + radius, rect.y + radius}};
    std::vector<Edge> edges;
    edges.push_back({{rect.x + rect.width / 2, rect.y}, {0, -1}});
    for (int corner = 0; corner < 4; ++corner) {
        float start = (corner - 1) * std::numbers::pi_v<float> / 2;
        for (int i = 0; i <= steps; ++i) {
            float angle = start + (std::numbers::pi_v<float> / 2) * static_cast<float>(i) / static_cast<float>(steps);
            Vec2 normal{std::cos(angle), std::sin(angle)};
            edges.push_back({centres[corner] + normal * radius, normal});
        }
    }
    return edges;
}

void ShapePainter::FeatheredFill(const std::vector<Edge>& edges, Vec2 center, float inner, float outer,
                                 SDL_Color color)
{
    vertices_.clear();
    indices_.clear();
    int count = static_cast<int>(edges.size());
    vertices_.push_back(Vertex(center, color));
    for (const Edge& edge : edges) {
        vertices_.push_back(Vertex(edge.point - edge.normal * inner, color));
        vertices_.push_back(Vertex(edge.point + edge.normal * outer, Transparent(color)));
    }
    for (int i = 0; i < count; ++i) {
        int solid = 1 + 2 * i;
        int nextSolid = 1 + 2 * ((i + 1) % count);
        indices_.insert(indices_.end(), {0, solid, nextSolid});
        indices_.insert(indices_.end(), {solid, solid + 1, nextSolid + 1, solid, nextSolid + 1, nextSolid});
    }
    Submit();
}

void ShapePainter::RoundedRect(const Rect& rect, float radius, SDL_Color color)
{
    if (rect.width <= 0 || rect.height <= 0 || color.a == 0) return;
    if (radius < 0.5f) {
        SDL_FRect box{rect.x, rect.y, rect.width, rect.height};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    FeatheredFill(Perimeter(rect, radius), rect.Center(), kFeather / 2, kFeather / 2, color);
}

void ShapePainter::Shadow(const Rect& rect, float radius, float blur, SDL_Color color)
{
    if (rect.width <= 0 || rect.height <= 0 || color.a == 0) return;
    blur = std::max(blur, kFeather);
    float inner = std::min(blur / 2, std::min(rect.width, rect.height) / 2);
    FeatheredFill(Perimeter(rect, radius), rect.Center(), inner, blur / 2, color);
}

void ShapePainter::Outline(const Rect& rect, float radius, float width, SDL_Color color)
{
    if (rect.width <= 0 || rect.height <= 0 || width <= 0 || color.a == 0) return;
    auto edges = Perimeter(rect, radius);
    vertices_.clear();
    indices_.clear();
    int count = static_cast<int>(edges.size());
    for (const Edge& edge : edges) {
        vertices_.push_back(Vertex(edge.point - edge.normal * (width + kFeather / 2), Transparent(color)));
        vertices_.push_back(Vertex(edge.point - edge.normal * width, color));
        vertices_.push_back(Vertex(edge.point, color));
        vertices_.push_back(Vertex(edge.point + edge.normal * kFeather, Transparent(color)));
    }
    for (int i = 0; i < count; ++i) {
        int a = 4 * i;
        int b = 4 * ((i + 1) % count);
        for (int band = 0; band < 3; ++band) {
            indices_.insert(indices_.end(), {a + band, a + band + 1, b + band + 1, a + band, b + band + 1, b + band});
        }
    }
    Submit();
}

void ShapePainter::Radial(const Rect& rect, float radius, float amount, SDL_Color color, SDL_Texture* texture)
{
    if (rect.width <= 0 || rect.height <= 0 || amount <= 0) return;
    float cut = std::min(amount, 1.0f) * 2 * std::numbers::pi_v<float>;
    Vec2 center = rect.Center();
    auto edges = Perimeter(rect, radius);
    edges.push_back(edges.front());  // close the loop at 12 o'clock
    std::vector<Vec2> swept{edges.front().point};
    for (std::size_t i = 1; i < edges.size(); ++i) {
        Vec2 point = edges[i].point;
        float turn = i + 1 == edges.size() ? 2 * std::numbers::pi_v<float> : TurnOf(point - center);
        if (turn <= cut) {
            swept.push_back(point);
            continue;
        }
        swept.push_back(RayHit(center, cut, swept.back(), point));
        break;
    }
    vertices_.clear();
    indices_.clear();
    auto uv = [&](Vec2 p) { return Vec2{(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height}; };
    vertices_.push_back(Vertex(center, color, uv(center)));
    for (Vec2 point : swept) vertices_.push_back(Vertex(point, color, uv(point)));
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    Submit(texture);
}

void ShapePainter::Submit(SDL_Texture* texture)
{
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

} // namespace sdl
