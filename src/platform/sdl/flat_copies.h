#pragma once

#include <SDL.h>

#include <cstddef>
#include <map>
#include <tuple>

#include "platform/sdl/sdl_handles.h"

namespace sdl {

// Blended copies that lie wholly on one plain colour (a picture or a name on a card), made
// once into an opaque picture by the renderer itself: copied unblended, it leaves the very pixels
// the blend would, at a fraction of its cost in software. Pictures are known by address, so all
// are let go when a texture is made (it may take the place of one freed).
class FlatCopies {
public:
    FlatCopies() = default;
    FlatCopies(const FlatCopies&) = delete;
    FlatCopies& operator=(const FlatCopies&) = delete;

    // `source` of `texture`, modulated by `tint` and blended over `under`, as an opaque picture
    // of the source's size; null when none can be made (or the pictures kept would grow too large).
    // Made with `renderer`, which is left drawing into the target and clip it had.
    SDL_Texture* Flattened(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, SDL_Color tint,
                           SDL_Color under);
    // Lets go of the pictures not used for a while.
    void EndFrame();
    void Clear();
    std::size_t Count() const { return flat_.size(); }

private:
    using Key = std::tuple<SDL_Texture*, int, int, int, int, Uint32, Uint32>;
    struct Flat {
        TexturePtr texture;
        long lastUsed = 0;
    };

    static Key KeyOf(SDL_Texture* texture, const SDL_Rect& source, SDL_Color tint, SDL_Color under);
    static TexturePtr Make(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, SDL_Color tint,
                           SDL_Color under);
    // What the renderer's current target holds.
    static SurfacePtr ReadBack(SDL_Renderer* renderer, int width, int height);

    std::map<Key, Flat> flat_;
    long frameCount_ = 0;
    long pixels_ = 0;
};

}  // namespace sdl
