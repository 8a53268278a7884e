#include "platform/sdl/rect_remainder.h"

#include <algorithm>

namespace sdl {
namespace {

bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// `piece` less `taken`, which overlaps it: the full-width bands above and below, then the
// sides between them.
void Cut(const SDL_Rect& piece, const SDL_Rect& taken, std::vector<SDL_Rect>& out)
{
    int right = piece.x + piece.w, bottom = piece.y + piece.h;
    int top = std::max(piece.y, taken.y), low = std::min(bottom, taken.y + taken.h);
    if (top > piece.y) out.push_back({piece.x, piece.y, piece.w, top - piece.y});
    if (low < bottom) out.push_back({piece.x, low, piece.w, bottom - low});
    if (taken.x > piece.x) out.push_back({piece.x, top, taken.x - piece.x, low - top});
    if (taken.x + taken.w < right) out.push_back({taken.x + taken.w, top, right - taken.x - taken.w, low - top});
}

}  // namespace

void RectRemainder::Reset(const SDL_Rect& whole)
{
    pieces_.clear();
    if (whole.w > 0 && whole.h > 0) pieces_.push_back(whole);
}

void RectRemainder::Remove(const SDL_Rect& taken)
{
    if (taken.w <= 0 || taken.h <= 0) return;
    // Most rectangles taken miss every piece; copying the pieces for them is the cost.
    if (std::none_of(pieces_.begin(), pieces_.end(), [&](const SDL_Rect& piece) { return Overlap(piece, taken); }))
        return;
    cut_.clear();
    for (const SDL_Rect& piece : pieces_) {
        if (Overlap(piece, taken)) {
            Cut(piece, taken, cut_);
        } else {
            cut_.push_back(piece);
        }
    }
    if (cut_.size() <= mostPieces_) std::swap(pieces_, cut_);
}

}  // namespace sdl
