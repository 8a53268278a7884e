#include "platform/sdl/text_painter.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/sdl/font_cache.h"
#include "platform/sdl/text_layout.h"

namespace sdl {
namespace {

constexpr long kKeepFrames = 120;
// Past this many, only what the last frame drew is kept (an animated size makes a new one each frame).
constexpr std::size_t kMostKept = 256;

float Offset(ui::Align align, float room)
{
    switch (align) {
    case ui::Align::Start: return 0;
    case ui::Align::Center: return room / 2;
    case ui::Align::End: return room;
    }
    return 0;
}

std::string KeyOf(const ui::Text& label, const std::string& content, const engine::Rect& box, float scale)
{
    return content + '\x1f' + std::to_string(label.fontSize) + '/' + std::to_string(label.minFontSize) + '/' +
           std::to_string(label.bold) + std::to_string(label.wrap) +
           std::to_string(static_cast<int>(label.horizontal)) + '/' + std::to_string(std::lround(box.width)) + 'x' +
           std::to_string(std::lround(box.height)) + '@' + std::to_string(scale);
}

}  // namespace

TextEnd TextPainter::Draw(const ui::Text& label, const std::string& content, const engine::Rect& box, float scale,
                          SDL_Color color)
{
    Block& block = BlockFor(label, content, box, scale);
    float x = box.x + Offset(label.horizontal, box.width - static_cast<float>(block.width));
    float y = box.y + Offset(label.vertical, box.height - static_cast<float>(block.height));
    if (block.texture && color.a > 0) {
        SDL_Point corner{static_cast<int>(std::round(x)), static_cast<int>(std::round(y))};
        block.parts.Copy(frame_, block.texture.get(), {0, 0, block.width, block.height}, corner, color);
    }
    return {{x + block.end.x, y + block.end.y}, static_cast<float>(block.lineHeight)};
}

void TextPainter::EndFrame()
{
    ++frameCount_;
    long oldest = blocks_.size() > kMostKept ? 1 : kKeepFrames;
    std::erase_if(blocks_, [this, oldest](const auto& entry) { return frameCount_ - entry.second.lastDrawn > oldest; });
}

TextPainter::Block& TextPainter::BlockFor(const ui::Text& label, const std::string& content, const engine::Rect& box,
                                          float scale)
{
    std::string key = KeyOf(label, content, box, scale);
    auto found = blocks_.find(key);
    if (found == blocks_.end()) found = blocks_.emplace(key, Render(label, content, box, scale)).first;
    found->second.lastDrawn = frameCount_;
    return found->second;
}

TextPainter::Block TextPainter::Render(const ui::Text& label, const std::string& content, const engine::Rect& box,
                                       float scale)
{
    LaidOutText laid = TextLayout::Fit(fonts_, label, content, box.width, box.height, scale);
    Block block;
    block.lineHeight = laid.lineHeight;
    block.width = laid.width;
    block.height = std::max(laid.Height(), laid.lineHeight);
    TTF_Font* font = fonts_.Get(laid.pixelSize, laid.bold);
    if (!font || laid.lines.empty()) return block;
    SurfacePtr canvas;
    if (block.width > 0) {
        canvas.reset(SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888));
    }
    int y = 0;
    float lastWidth = 0;
    for (const std::string& line : laid.lines) {
        lastWidth = 0;
        if (!line.empty() && canvas) {
            SurfacePtr rendered(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
            if (rendered) {
                lastWidth = static_cast<float>(rendered->w);
                int x = static_cast<int>(Offset(label.horizontal, static_cast<float>(block.width - rendered->w)));
                SDL_Rect place{x, y, rendered->w, rendered->h};
                SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_NONE);
                SDL_BlitSurface(rendered.get(), nullptr, canvas.get(), &place);
            }
        }
        y += laid.lineHeight;
    }
    float lastX = Offset(label.horizontal, static_cast<float>(block.width) - lastWidth) + lastWidth;
    block.end = {lastX, static_cast<float>(y - laid.lineHeight)};
    if (canvas) {
        block.parts = PictureParts(canvas.get());
        block.texture.reset(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
        frame_.NoteNewTexture();
        if (block.texture) SDL_SetTextureBlendMode(block.texture.get(), SDL_BLENDMODE_BLEND);
    }
    return block;
}

}  // namespace sdl
