#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "platform/engine/geometry.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/picture_parts.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/ui/text.h"

namespace sdl {

class FontCache;
struct LaidOutText;

// Where a drawn text ends: the caret goes there.
struct TextEnd {
    engine::Vec2 at;  // top of the caret, output pixels
    float height = 0;
};

// Draws labels through SDL_ttf. Each laid-out, rendered block is kept while it is drawn, so
// a steady screen costs one texture copy per label. A block is rendered white and tinted as it
// is copied; one drawn in the same colour for a while also gets a copy in that colour, which
// the software renderer blends several times faster than a tinted one. A colour that keeps
// changing (a fade, a pulse) keeps the tinted copy, so it makes no texture a frame.
class TextPainter {
public:
    TextPainter(SDL_Renderer* renderer, FontCache& fonts, DrawList& frame)
        : renderer_(renderer), fonts_(fonts), frame_(frame)
    {
    }

    // Adds `content` to the frame with the label's type and alignment inside `box` (output pixels).
    TextEnd Draw(const ui::Text& label, const std::string& content, const engine::Rect& box, float scale,
                 SDL_Color color);
    // Forgets the blocks that were not drawn for a while.
    void EndFrame();

private:
    struct Block {
        TexturePtr texture;  // white
        PictureParts parts;
        TexturePtr coloured;  // in `colour`, alpha included
        PictureParts colouredParts;
        SDL_Color colour{};
        SDL_Color lastColour{};  // and the frame since which it has been drawn in it
        long lastColourSince = 0;
        int width = 0;
        int height = 0;
        engine::Vec2 end;  // relative to the block's top-left corner
        int lineHeight = 0;
        long lastDrawn = 0;
    };

    Block& BlockFor(const ui::Text& label, const std::string& content, const engine::Rect& box, float scale);
    Block Render(const ui::Text& label, const std::string& content, const engine::Rect& box, float scale);
    // The block's lines, white on transparent; null when there is nothing to draw.
    SurfacePtr Canvas(const ui::Text& label, const LaidOutText& laid, const Block& block, float& lastWidth);
    // Whether the block has been drawn in `colour` long enough to be worth a copy in it.
    bool WantsColouredCopy(Block& block, SDL_Color colour);
    void MakeColoured(Block& block, const ui::Text& label, const std::string& content, const engine::Rect& box,
                      float scale, SDL_Color colour);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    DrawList& frame_;
    std::unordered_map<std::string, Block> blocks_;
    long frameCount_ = 0;
};

}  // namespace sdl
