#pragma once

#include <SDL.h>

#include "platform/sdl/draw_list.h"

namespace sdl {

// Where a picture is wholly transparent and where wholly opaque. Blending is what the software
// renderer spends a frame on, so a copy leaves out the transparent border and copies a large
// opaque middle unblended: the very pixels one blended copy of it would leave.
class PictureParts {
public:
    PictureParts() = default;
    // Of an ARGB8888 picture.
    explicit PictureParts(const SDL_Surface* picture);

    // The smallest rect holding every pixel that is not wholly transparent.
    const SDL_Rect& Visible() const { return visible_; }
    // Whether no pixel of the picture lets what is below show through.
    bool Opaque() const { return opaque_; }
    // Adds to `frame` a copy of `part` of the picture held by `texture`, modulated by `tint`,
    // with the picture's top-left corner at `corner`.
    void Copy(DrawList& frame, SDL_Texture* texture, const SDL_Rect& part, SDL_Point corner, SDL_Color tint) const;

private:
    SDL_Rect visible_{};
    SDL_Rect core_{};  // wholly opaque pixels; empty when too few to be worth a call of their own
    bool opaque_ = false;
};

}  // namespace sdl
