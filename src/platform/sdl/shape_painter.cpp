/*
 * Fills a rounded rect like a clock hand sweeping round it. Radial walks the outline that
 * Perimeter returns, keeps the points up to the cut angle, adds the point where the cut crosses
 * the outline, and hands the draw list a fan of triangles. Outline order and TurnOf must agree:
 * clockwise from 12 o'clock, with y pointing down.
 */
#include "platform/sdl/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

// Clockwise angle from 12 o'clock, 0 .. 2 pi.
float TurnOf(Vec2 offset)
{
    // Straight up (0, -1) gives atan2(0, 1) = 0 and right gives pi / 2; left gives -pi / 2, which
    // becomes 3 pi / 2.
    float angle = std::atan2(offset.x, -offset.y);
    return angle < 0 ? angle + 2 * kPi : angle;
}

// Where the ray from `center` at the clockwise angle `turn` crosses the segment from a to b.
Vec2 RayHit(Vec2 center, float turn, Vec2 a, Vec2 b)
{
    Vec2 direction{std::sin(turn), -std::cos(turn)};
    Vec2 along = b - a;
    Vec2 offset = a - center;
    float denominator = direction.x * along.y - direction.y * along.x;
    // A ray parallel to the segment has no single crossing, and dividing would blow up.
    if (std::abs(denominator) < 1e-6f) return a;
    float share = (direction.y * offset.x - direction.x * offset.y) / denominator;
    return a + along * std::clamp(share, 0.0f, 1.0f);
}

}  // namespace

std::vector<Vec2> ShapePainter::Perimeter(const Rect& rect, float radius)
{
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    // A radius of 20 gives 6 steps, so 7 points a corner.
    int steps = std::clamp(static_cast<int>(radius / 3), 3, 12);
    // Corner centres clockwise from the top right; each arc starts a quarter turn on.
    const Vec2 centres[4] = {{rect.x + rect.width - radius, rect.y + radius},
                             {rect.x + rect.width - radius, rect.y + rect.height - radius},
                             {rect.x + radius, rect.y + rect.height - radius},
                             {rect.x + radius, rect.y + radius}};
    std::vector<Vec2> points{{rect.x + rect.width / 2, rect.y}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = static_cast<float>(corner - 1) * kPi / 2;
        for (int i = 0; i <= steps; ++i) {
            float angle = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    points.push_back(points.front());  // back to 12 o'clock
    return points;
}

void ShapePainter::Radial(const Rect& rect, float radius, float amount, SDL_Color color, SDL_Texture* texture)
{
    if (rect.width <= 0 || rect.height <= 0 || amount <= 0) return;
    float cut = std::min(amount, 1.0f) * 2 * kPi;
    Vec2 center = rect.Center();
    auto points = Perimeter(rect, radius);
    std::vector<Vec2> swept{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The closing point equals the first and would measure 0, so it counts as a full turn.
        float turn = i + 1 == points.size() ? 2 * kPi : TurnOf(points[i] - center);
        if (turn > cut) {
            // A 100 x 100 square with radius 0 and amount 0.25 keeps (50, 0) and (100, 0), then
            // ends at (100, 50) on the way to (100, 100).
            swept.push_back(RayHit(center, cut, swept.back(), points[i]));
            break;
        }
        swept.push_back(points[i]);
    }
    auto uv = [&](Vec2 p) { return SDL_FPoint{(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height}; };
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(SDL_Vertex{{center.x, center.y}, color, uv(center)});
    for (Vec2 point : swept) vertices_.push_back(SDL_Vertex{{point.x, point.y}, color, uv(point)});
    // Vertex 0 is the centre; 5 vertices give 3 triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    frame_.Geometry(texture, SDL_BLENDMODE_BLEND, vertices_, indices_);
}

}  // namespace sdl
