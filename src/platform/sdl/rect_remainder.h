#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace sdl {

// What is left of a rectangle once others are taken out of it, as a few rectangles that do not
// overlap. A cut that would leave more pieces than allowed is not made: the pieces may then hold
// pixels that were taken out, which is harmless where they stand for pixels to draw.
class RectRemainder {
public:
    explicit RectRemainder(std::size_t mostPieces) : mostPieces_(mostPieces) {}

    void Reset(const SDL_Rect& whole);
    void Remove(const SDL_Rect& taken);
    bool Empty() const { return pieces_.empty(); }
    const std::vector<SDL_Rect>& Pieces() const { return pieces_; }

private:
    std::size_t mostPieces_;
    std::vector<SDL_Rect> pieces_;
    std::vector<SDL_Rect> cut_;
};

}  // namespace sdl
