/*
 * Draws labels from a cache of rendered text blocks. Draw finds or renders the block for a label,
 * aligns it in the box, and copies either its white texture, tinted, or its ready coloured one.
 * Render and MakeColoured both lay the text out with TextLayout and paint it through Canvas.
 * EndFrame belongs once at the end of each frame: its counter is the clock by which blocks age and
 * colours count as steady.
 */
#include "platform/sdl/text_painter.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/sdl/font_cache.h"
#include "platform/sdl/frame_writer.h"
#include "platform/sdl/text_layout.h"

namespace sdl {
namespace {

// Frames a block may go undrawn before it is forgotten.
constexpr long kKeepFrames = 120;
// Frames a colour must stay before a block gets a copy in it: half a second.
constexpr long kSteadyFrames = 30;
constexpr SDL_Color kWhite{255, 255, 255, 255};
// Past this many, only what the last frame drew is kept (an animated size makes a new one each frame).
constexpr std::size_t kMostKept = 256;

// `room` is negative when the text is wider or taller than its box: centred with a room of -20, it
// starts at -10 and overhangs both sides equally.
float Offset(ui::Align align, float room)
{
    switch (align) {
    case ui::Align::Start: return 0;
    case ui::Align::Center: return room / 2;
    case ui::Align::End: return room;
    }
    return 0;
}

// Holds what the rendered block depends on. Position, vertical alignment and colour are left out
// because Draw applies them while copying, so moving or fading a label reuses its block. A new
// input to the layout or to Canvas has to be added here, or stale blocks would be drawn.
std::string KeyOf(const ui::Text& label, const std::string& content, const engine::Rect& box, float scale)
{
    return content + '\x1f' + std::to_string(label.fontSize) + '/' + std::to_string(label.minFontSize) + '/' +
           std::to_string(label.bold) + std::to_string(label.wrap) +
           std::to_string(static_cast<int>(label.horizontal)) + '/' + std::to_string(std::lround(box.width)) + 'x' +
           std::to_string(std::lround(box.height)) + '@' + std::to_string(scale);
}

bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// White lines turned to `colour`, each pixel as the renderer's tinting would leave it.
void Colour(SDL_Surface* canvas, SDL_Color colour)
{
    Uint32 rgb = static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
    for (int y = 0; y < canvas->h; ++y) {
        // Rows are stepped by pitch, in bytes, as a surface may pad them.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + y * canvas->pitch);
        for (int x = 0; x < canvas->w; ++x) {
            // Only the alpha of the white text matters, as it holds the glyph's coverage: 128 with
            // a colour alpha of 128 gives 128 * 128 / 255 = 64.
            Uint32 alpha = (row[x] >> 24) * colour.a / 255;
            row[x] = alpha << 24 | rgb;
        }
    }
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
        SDL_Rect whole{0, 0, block.width, block.height};
        if (WantsColouredCopy(block, color)) MakeColoured(block, label, content, box, scale, color);
        // Checked after MakeColoured, which may have failed; the tinted copy then still draws the
        // text. The coloured texture already contains colour and alpha, so it is copied with white
        // to avoid applying them twice.
        if (block.coloured && Same(block.colour, color)) {
            block.colouredParts.Copy(frame_, block.coloured.get(), whole, corner, kWhite);
        } else {
            block.parts.Copy(frame_, block.texture.get(), whole, corner, color);
        }
    }
    // Returned even when nothing was copied, so an empty text still has a place for its caret.
    return {{x + block.end.x, y + block.end.y}, static_cast<float>(block.lineHeight)};
}

void TextPainter::EndFrame()
{
    ++frameCount_;
    // The counter has just moved on, so a block drawn in the frame now ending has age 1 and passes
    // even the strict limit.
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
    // References into an unordered_map survive insertions, so this one holds until EndFrame erases
    // the block.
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
    if (!fonts_.Get(laid.pixelSize, laid.bold) || laid.lines.empty()) return block;
    float lastWidth = 0;
    // Canvas takes its size from the block, so width and height must be set by now.
    SurfacePtr canvas = Canvas(label, laid, block, lastWidth);
    // The caret goes to the right end of the last line: centred in a block 100 wide, a last line
    // of 40 starts at 30 and ends at 70.
    float lastX = Offset(label.horizontal, static_cast<float>(block.width) - lastWidth) + lastWidth;
    block.end = {lastX, static_cast<float>(static_cast<int>(laid.lines.size() - 1) * laid.lineHeight)};
    if (canvas) {
        block.parts = PictureParts(canvas.get());
        block.texture = FrameWriter::Texture(renderer_, canvas.get());
        frame_.NoteNewTexture();
        if (block.texture) SDL_SetTextureBlendMode(block.texture.get(), SDL_BLENDMODE_BLEND);
    }
    return block;
}

SurfacePtr TextPainter::Canvas(const ui::Text& label, const LaidOutText& laid, const Block& block, float& lastWidth)
{
    TTF_Font* font = fonts_.Get(laid.pixelSize, laid.bold);
    if (!font || laid.lines.empty() || block.width <= 0) return nullptr;
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) return nullptr;
    int y = 0;
    for (const std::string& line : laid.lines) {
        // Reset for each line, so a text ending in a newline leaves 0 and the caret goes to the
        // new, empty line.
        lastWidth = 0;
        SurfacePtr rendered(line.empty() ? nullptr
                                         : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
        if (rendered) {
            lastWidth = static_cast<float>(rendered->w);
            int x = static_cast<int>(Offset(label.horizontal, static_cast<float>(block.width - rendered->w)));
            SDL_Rect place{x, y, rendered->w, rendered->h};
            // Copies the pixels with their alpha. Blending them onto the transparent canvas would
            // darken the white at soft edges, which would show as a dark fringe.
            SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(rendered.get(), nullptr, canvas.get(), &place);
        }
        y += laid.lineHeight;
    }
    return canvas;
}

bool TextPainter::WantsColouredCopy(Block& block, SDL_Color colour)
{
    // Asking also updates the record: any change of colour restarts the count. A new block's
    // lastColour has alpha 0, which Draw never passes, so its first call starts the count too.
    if (!Same(colour, block.lastColour)) {
        block.lastColour = colour;
        block.lastColourSince = frameCount_;
    }
    // White needs no tinting.
    if (Same(colour, kWhite) || (block.coloured && Same(block.colour, colour))) return false;
    // A colour first seen at frame 100 earns its copy from frame 130.
    return frameCount_ - block.lastColourSince >= kSteadyFrames;
}

void TextPainter::MakeColoured(Block& block, const ui::Text& label, const std::string& content, const engine::Rect& box,
                               float scale, SDL_Color colour)
{
    // The block keeps neither its lines nor its canvas, so the text is laid out and painted again.
    LaidOutText laid = TextLayout::Fit(fonts_, label, content, box.width, box.height, scale);
    float lastWidth = 0;
    SurfacePtr canvas = Canvas(label, laid, block, lastWidth);
    if (!canvas) return;
    Colour(canvas.get(), colour);
    block.colouredParts = PictureParts(canvas.get());
    block.coloured = FrameWriter::Texture(renderer_, canvas.get());
    frame_.NoteNewTexture();
    if (block.coloured) SDL_SetTextureBlendMode(block.coloured.get(), SDL_BLENDMODE_BLEND);
    block.colour = colour;
}

}  // namespace sdl
