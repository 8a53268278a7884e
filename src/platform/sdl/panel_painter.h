#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "platform/engine/geometry.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/panel_look.h"
#include "platform/sdl/picture_parts.h"
#include "platform/sdl/sdl_handles.h"

namespace sdl {

// Plain panels: rounded, anti-aliased, with an outline and a soft shadow. Each look is
// worked out pixel by pixel once and kept as a texture, so a steady screen only copies it.
class PanelPainter {
public:
    PanelPainter(SDL_Renderer* renderer, DrawList& frame) : renderer_(renderer), frame_(frame) {}

    // Adds the look to the frame with its panel's top-left corner at `at` (output pixels).
    void Draw(engine::Vec2 at, const PanelLook& look);
    void EndFrame();

    // The look as a picture with Margin() pixels of room on every side.
    static SurfacePtr Rasterize(const PanelLook& look);

private:
    struct Entry {
        TexturePtr texture;
        PictureParts parts;
        long lastDrawn = 0;
    };

    // Copies only the panel's rim and fills its inside; false when the look does not allow it.
    bool CopyEdgesOnly(const Entry& entry, SDL_Point corner, const PanelLook& look);
    // Copies a part of the picture whose top-left corner lies at `corner`.
    void CopyPart(const Entry& entry, SDL_Point corner, const SDL_Rect& part);

    SDL_Renderer* renderer_;
    DrawList& frame_;
    std::unordered_map<std::string, Entry> looks_;
    long frameCount_ = 0;
};

}  // namespace sdl
