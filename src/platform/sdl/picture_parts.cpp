#include "platform/sdl/picture_parts.h"

#include <algorithm>
#include <vector>

namespace sdl {
namespace {

// Fewer opaque pixels than this save less than the calls that cut them out cost.
constexpr int kCoreWorthACall = 4096;

Uint32 AlphaAt(const SDL_Surface* picture, int x, int y)
{
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
    return row[x] >> 24;
}

SDL_Rect VisiblePart(const SDL_Surface* picture)
{
    int left = picture->w, top = picture->h, right = 0, bottom = 0;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            if (AlphaAt(picture, x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    return right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
}

// The largest rect of wholly opaque pixels: row by row, the height of the opaque run above
// each pixel, and in each row the largest rect under that skyline.
SDL_Rect LargestOpaque(const SDL_Surface* picture)
{
    std::vector<int> height(picture->w + 1, 0);  // one zero past the end closes every rect
    std::vector<int> rising;
    SDL_Rect best{0, 0, 0, 0};
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) height[x] = AlphaAt(picture, x, y) == 255 ? height[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= picture->w; ++x) {
            while (!rising.empty() && height[rising.back()] >= height[x]) {
                int tall = height[rising.back()];
                rising.pop_back();
                int left = rising.empty() ? 0 : rising.back() + 1;
                if (tall * (x - left) > best.w * best.h) best = {left, y + 1 - tall, x - left, tall};
            }
            rising.push_back(x);
        }
    }
    return best;
}

void CopyCut(DrawList& frame, SDL_Texture* texture, const SDL_Rect& cut, SDL_Point corner, SDL_Color tint,
             SDL_BlendMode blend)
{
    if (cut.w <= 0 || cut.h <= 0) return;
    SDL_FRect place{static_cast<float>(corner.x + cut.x), static_cast<float>(corner.y + cut.y),
                    static_cast<float>(cut.w), static_cast<float>(cut.h)};
    frame.Copy(texture, &cut, place, tint, blend);
}

bool WhollyOpaque(const SDL_Surface* picture)
{
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            if (AlphaAt(picture, x, y) != 255) return false;
        }
    }
    return true;
}

}  // namespace

PictureParts::PictureParts(const SDL_Surface* picture)
{
    // Backgrounds are large and opaque: known at once without a search.
    opaque_ = WhollyOpaque(picture);
    SDL_Rect whole{0, 0, picture->w, picture->h};
    visible_ = opaque_ ? whole : VisiblePart(picture);
    SDL_Rect core = opaque_ ? whole : LargestOpaque(picture);
    if (core.w * core.h >= kCoreWorthACall) core_ = core;
}

void PictureParts::Copy(DrawList& frame, SDL_Texture* texture, const SDL_Rect& part, SDL_Point corner,
                        SDL_Color tint) const
{
    SDL_Rect seen;
    if (!SDL_IntersectRect(&part, &visible_, &seen)) return;
    // An opaque picture is copied unblended whatever its tint, as it always was.
    SDL_BlendMode around = opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_Rect core{};
    // A faded copy blends even its opaque pixels.
    if (tint.a != 255 || !SDL_IntersectRect(&seen, &core_, &core) || core.w * core.h < kCoreWorthACall) {
        CopyCut(frame, texture, seen, corner, tint, around);
        return;
    }
    int seenRight = seen.x + seen.w, seenBottom = seen.y + seen.h;
    int coreRight = core.x + core.w, coreBottom = core.y + core.h;
    CopyCut(frame, texture, {seen.x, seen.y, seen.w, core.y - seen.y}, corner, tint, around);
    CopyCut(frame, texture, {seen.x, coreBottom, seen.w, seenBottom - coreBottom}, corner, tint, around);
    CopyCut(frame, texture, {seen.x, core.y, core.x - seen.x, core.h}, corner, tint, around);
    CopyCut(frame, texture, {coreRight, core.y, seenRight - coreRight, core.h}, corner, tint, around);
    CopyCut(frame, texture, core, corner, tint, SDL_BLENDMODE_NONE);
}

}  // namespace sdl
