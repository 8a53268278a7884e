/*
 * Turns pointer movement into brush marks on a pixel surface. Update sorts a press inside the
 * picture into tap or drag and calls the event methods in order. The drag events go through
 * DrawAndCopy, which builds the surface from the starting picture at the first drawing and
 * afterwards only adds the brush. Only OnDrag moves the brush position, so the drawings at the
 * start and end of a drag use the position last stored.
 */
#include "rewards/color_fill_manage.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/pointer.h"

namespace {

// As bytes, alpha must be 253 or more and each colour channel 230 or more: 229 / 255 is 0.898 and
// fails, 230 / 255 is 0.902 and passes.
bool NearWhite(engine::Color c)
{
    auto atLeast = [](std::uint8_t value, float fraction) { return value / 255.0f >= fraction; };
    return atLeast(c.a, 0.99f) && atLeast(c.r, 0.9f) && atLeast(c.g, 0.9f) && atLeast(c.b, 0.9f);
}

bool PureRed(engine::Color c) { return c.a == 255 && c.r == 255 && c.g == 0 && c.b == 0; }

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The picture stretched over the whole surface, pixel for nearest pixel.
PixelPicture OnSurface(const PixelPicture& picture)
{
    PixelPicture surface(ColorFillManage::Width, ColorFillManage::Height, engine::Color{0, 0, 0, 0});
    if (picture.width <= 0 || picture.height <= 0) return surface;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            // The integer division rounds down, so the index stays inside the picture: at picture
            // width 266, surface column 531 reads 531 * 266 / 532 = 265, the last one.
            surface.At(x, y) = picture.At(x * picture.width / surface.width, y * picture.height / surface.height);
        }
    }
    return surface;
}

}  // namespace

void ColorFillManage::OnShown()
{
    // Lowering this flag is enough to drop the old painting, because the next drawing then
    // rebuilds tex from the starting picture.
    painted_ = false;
    position_ = {-1, -1};
    down_ = dragging_ = false;
}

void ColorFillManage::Update()
{
    if (!img) return;
    const engine::Vec2 at = engine::Pointer::Position();
    // The bounds are tested only at the press; a drag that began inside goes on when it leaves the
    // picture.
    if (engine::Pointer::WentDown() && img->WorldRect().Contains(at)) {
        down_ = true;
        pressedAt_ = last_ = at;
        OnPointerDown(at);
    }
    if (down_ && engine::Pointer::Held()) {
        if (!dragging_ && Distance(at, pressedAt_) >= DragThreshold) {
            dragging_ = true;
            OnBeginDrag(at);
        }
        if (dragging_ && !(at == last_)) OnDrag(at);
        last_ = at;
    }
    if (down_ && engine::Pointer::WentUp()) {
        // The drag ends before the release is reported, so the logged counts include its last
        // drawing.
        if (dragging_) OnEndDrag(at);
        OnPointerUp(at);
        down_ = dragging_ = false;
    }
}

void ColorFillManage::OnPointerDown(engine::Vec2 position) { engine::Log::Write(Describe(position)); }

void ColorFillManage::OnPointerUp(engine::Vec2)
{
    engine::Log::Write("Count : " + std::to_string(NearWhiteCount()) + " : " + std::to_string(PureRedCount()));
}

void ColorFillManage::OnBeginDrag(engine::Vec2) { DrawAndCopy(); }

void ColorFillManage::OnDrag(engine::Vec2 position)
{
    position_ = SurfaceFraction(position);
    DrawAndCopy();
    engine::Log::Write(Describe(position));
}

void ColorFillManage::OnEndDrag(engine::Vec2) { DrawAndCopy(); }

int ColorFillManage::NearWhiteCount() const
{
    int count = 0;
    for (const engine::Color& c : originalTex.pixels) count += NearWhite(c) ? 1 : 0;
    return count;
}

int ColorFillManage::PureRedCount() const
{
    const PixelPicture& shown = RenderTex();
    int count = 0;
    // Before the first drawing this reads the starting picture, which may be smaller than the
    // surface.
    for (int y = 0; y < std::min(Height, shown.height); ++y) {
        for (int x = 0; x < std::min(Width, shown.width); ++x) count += PureRed(shown.At(x, y)) ? 1 : 0;
    }
    return count;
}

void ColorFillManage::DrawAndCopy()
{
    // Once the painting is on the surface, drawing it onto itself is only the brush.
    if (!painted_) tex = OnSurface(originalTex);
    painted_ = true;
    Paint(tex);
}

void ColorFillManage::Paint(PixelPicture& onto) const
{
    // A position of (0.5, 0.5) gives centre (266, 299) and columns 230 to 302. The initial (-1,
    // -1) gives column -532, so the clamped ranges are empty and nothing is painted.
    const int cx = static_cast<int>(std::lround(position_.x * Width));
    const int cy = static_cast<int>(std::lround(position_.y * Height));
    for (int y = std::max(0, cy - BrushRadius); y <= std::min(Height - 1, cy + BrushRadius); ++y) {
        for (int x = std::max(0, cx - BrushRadius); x <= std::min(Width - 1, cx + BrushRadius); ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            if (dx * dx + dy * dy <= BrushRadius * BrushRadius) onto.At(x, y) = Brush;
        }
    }
}

engine::Vec2 ColorFillManage::SurfaceFraction(engine::Vec2 position) const
{
    const engine::Rect area = img->WorldRect();
    if (area.width <= 0 || area.height <= 0) return {-1, -1};
    return {(position.x - area.x) / area.width, (position.y - area.y) / area.height};
}

std::string ColorFillManage::Describe(engine::Vec2 position)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(position.x), static_cast<double>(position.y));
    return text;
}
