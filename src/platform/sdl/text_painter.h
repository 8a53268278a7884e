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

// Where a drawn text ends: the caret goes there.
struct TextEnd {
    engine::Vec2 at;  // top of the caret, output pixels
    float height = 0;
};

// Draws labels through SDL_ttf. Each laid-out, rendered block is kept while it is drawn, so
// a steady screen costs one texture copy per label.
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
        TexturePtr texture;
        PictureParts parts;
        int width = 0;
        int height = 0;
        engine::Vec2 end;  // relative to the block's top-left corner
        int lineHeight = 0;
        long lastDrawn = 0;
    };

    Block& BlockFor(const ui::Text& label, const std::string& content, const engine::Rect& box, float scale);
    Block Render(const ui::Text& label, const std::string& content, const engine::Rect& box, float scale);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    DrawList& frame_;
    std::unordered_map<std::string, Block> blocks_;
    long frameCount_ = 0;
};

}  // namespace sdl
