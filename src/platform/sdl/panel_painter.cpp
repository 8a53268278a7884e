#include "platform/sdl/panel_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/frame_writer.h"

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

}  // namespace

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
        TexturePtr texture = picture ? FrameWriter::Texture(renderer_, picture.get()) : nullptr;
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        PictureParts parts = picture ? PictureParts(picture.get()) : PictureParts();
        found = looks_.emplace(key, Entry{std::move(texture), parts, frameCount_}).first;
        frame_.NoteNewTexture();
    }
    Entry& entry = found->second;
    entry.lastDrawn = frameCount_;
    if (!entry.texture) return;
    int margin = look.Margin();
    SDL_Point corner{static_cast<int>(std::lround(at.x)) - margin, static_cast<int>(std::lround(at.y)) - margin};
    if (!CopyEdgesOnly(entry, corner, look)) CopyPart(entry, corner, entry.parts.Visible());
}

void PanelPainter::CopyPart(const Entry& entry, SDL_Point corner, const SDL_Rect& part)
{
    entry.parts.Copy(frame_, entry.texture.get(), part, corner, SDL_Color{255, 255, 255, 255});
}

// Blending is what costs in software, and an opaque panel needs it only along its rim: the
// rounded corners, the anti-aliased sides with the outline, and the shadow. The inside is a
// plain fill of the face, the very pixels the picture holds there.
bool PanelPainter::CopyEdgesOnly(const Entry& entry, SDL_Point corner, const PanelLook& look)
{
    if (look.face.a != 255) return false;
    int margin = look.Margin();
    int side = static_cast<int>(std::ceil(look.outlineWidth)) + 1;         // rim of a straight side
    int round = std::max(static_cast<int>(std::ceil(look.radius)), side);  // rim of a corner
    if (look.width < 2 * round + 1 || look.height < 2 * round + 1) return false;
    int width = look.width + 2 * margin;
    int height = look.height + 2 * margin;
    // Cuts of the picture, left to right and top to bottom: outer rim, corner, inside.
    int x0 = margin + side, x1 = margin + round, x2 = width - margin - round, x3 = width - margin - side;
    int y0 = margin + side, y1 = margin + round, y2 = height - margin - round, y3 = height - margin - side;
    const SDL_Rect rim[] = {{0, 0, x1, y1},           {x2, 0, width - x2, y1},
                            {0, y2, x1, height - y2}, {x2, y2, width - x2, height - y2},
                            {x1, 0, x2 - x1, y0},     {x1, y3, x2 - x1, height - y3},
                            {0, y1, x0, y2 - y1},     {x3, y1, width - x3, y2 - y1}};
    // The inside as one band as wide as it goes and the strips between the corners above and
    // below it: a fill costs mostly by the row, and narrow tall strips have the most rows.
    const SDL_Rect inside[] = {{x0, y1, x3 - x0, y2 - y1}, {x1, y0, x2 - x1, y1 - y0}, {x1, y2, x2 - x1, y3 - y2}};
    for (const SDL_Rect& part : rim) CopyPart(entry, corner, part);
    for (const SDL_Rect& part : inside) {
        SDL_FRect place{static_cast<float>(corner.x + part.x), static_cast<float>(corner.y + part.y),
                        static_cast<float>(part.w), static_cast<float>(part.h)};
        frame_.Fill(place, look.face, SDL_BLENDMODE_NONE);
    }
    return true;
}

void PanelPainter::EndFrame()
{
    ++frameCount_;
    long oldest = looks_.size() > kMostKept ? 1 : kKeepFrames;
    std::erase_if(looks_, [this, oldest](const auto& entry) { return frameCount_ - entry.second.lastDrawn > oldest; });
}

}  // namespace sdl
