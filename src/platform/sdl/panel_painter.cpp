#include "platform/sdl/panel_painter.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

constexpr long kKeepFrames = 120;
// Past this many, only what the last frame drew is kept (an animated size makes a new one each frame).
constexpr std::size_t kMostKept = 96;

// Signed distance from a point to a rounded rect centred at the origin: negative inside.
float RoundedDistance(float x, float y, float halfWidth, float halfHeight, float radius)
{
    float qx = std::abs(x) - (halfWidth - radius);
    float qy = std::abs(y) - (halfHeight - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Smooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct Straight {
    float r = 0, g = 0, b = 0, a = 0;
};

Straight Of(SDL_Color c, float coverage)
{
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), c.a / 255.0f * coverage};
}

// `top` over `bottom`, straight (not premultiplied) alpha.
Straight Over(Straight top, Straight bottom)
{
    float a = top.a + bottom.a * (1 - top.a);
    if (a <= 0) return {};
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

Uint32 Pack(Straight c)
{
    auto channel = [](float v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
    return channel(c.a * 255) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

} // namespace

SurfacePtr PanelPainter::Rasterize(const PanelLook& look)
{
    int margin = look.Margin();
    int width = look.width + 2 * margin;
    int height = look.height + 2 * margin;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    float halfWidth = look.width / 2.0f;
    float halfHeight = look.height / 2.0f;
    float radius = std::clamp(look.radius, 0.0f, std::min(halfWidth, halfHeight));
    float blur = std::max(look.shadowBlur, 1.0f);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        float py = y + 0.5f - margin - halfHeight;
        for (int x = 0; x < width; ++x) {
            float px = x + 0.5f - margin - halfWidth;
            float edge = RoundedDistance(px, py, halfWidth, halfHeight, radius);
            Straight pixel{};
            if (look.shadowOffset > 0) {
                float below = RoundedDistance(px, py - look.shadowOffset, halfWidth, halfHeight, radius);
                pixel = Of(look.shadow, Smooth(0.5f - below / blur));
            }
            float coverage = std::clamp(0.5f - edge, 0.0f, 1.0f);
            if (coverage > 0) {
                Straight face = Of(look.face, coverage);
                if (look.outlineWidth > 0) {
                    float ring = std::clamp(edge + look.outlineWidth + 0.5f, 0.0f, 1.0f);
                    face = Over(Of(look.outline, ring * coverage), face);
                }
                pixel = Over(face, pixel);
            }
            row[x] = Pack(pixel);
        }
    }
    return surface;
}

void PanelPainter::Draw(engine::Vec2 at, const PanelLook& look)
{
    if (look.width <= 0 || look.height <= 0) return;
    std::string key = look.Key();
    auto found = looks_.find(key);
    if (found == looks_.end()) {
        SurfacePtr picture = Rasterize(look);
        TexturePtr texture(picture ? SDL_CreateTextureFromSurface(renderer_, picture.get()) : nullptr);
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        found = looks_.emplace(key, Entry{std::move(texture), frame_}).first;
    }
    found->second.lastDrawn = frame_;
    if (!found->second.texture) return;
    int margin = look.Margin();
    SDL_Rect place{static_cast<int>(std::lround(at.x)) - margin, static_cast<int>(std::lround(at.y)) - margin,
                   look.width + 2 * margin, look.height + 2 * margin};
    SDL_RenderCopy(renderer_, found->second.texture.get(), nullptr, &place);
}

void PanelPainter::EndFrame()
{
    ++frame_;
    long oldest = looks_.size() > kMostKept ? 1 : kKeepFrames;
    std::erase_if(looks_, [this, oldest](const auto& entry) { return frame_ - entry.second.lastDrawn > oldest; });
}

} // namespace sdl
