#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/picture_parts.h"
#include "platform/sdl/sdl_handles.h"

namespace ui {
struct Texture;
}

namespace sdl {

// Decoded pictures for one renderer: sprites by path (below the assets folder unless the path
// is absolute) and run-time textures, whose decoded form is kept in their backendData. Each
// is handed out already scaled to the size it is drawn at, so drawing is a plain copy.
// A sprite's full-size decoded picture is let go once no new size was made from it for a
// while (it is read again if one is asked for): only what is drawn stays in memory.
// A picture that cannot be loaded is logged to the error log once and then drawn as nothing.
class TextureCache {
public:
    // Every texture made is noted in `frame`.
    TextureCache(SDL_Renderer* renderer, std::string assetsDir, DrawList& frame);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's own size; false when it cannot be loaded.
    bool SpriteSize(const std::string& path, int& width, int& height);
    // A picture at one size, ready to copy.
    struct Scaled {
        TexturePtr texture;
        PictureParts parts;
        long lastDrawn = 0;  // frame
    };

    // The picture at the given size in pixels; null when it cannot be loaded.
    const Scaled* Sprite(const std::string& path, int width, int height);
    const Scaled* Decoded(ui::Texture& texture, int width, int height);
    // Forgets the scaled copies that were not drawn for a while.
    void EndFrame();

    std::string Resolve(const std::string& path) const;

    // A decoded picture and its scaled copies.
    struct Picture {
        SurfacePtr source;  // null: cannot be loaded, or (a sprite that loaded) let go
        bool loaded = false;
        int width = 0;  // the picture's own size
        int height = 0;
        long lastScaled = 0;                           // frame in which the last copy was made
        std::map<std::pair<int, int>, Scaled> scaled;  // by size
    };

private:
    const Scaled* ScaledCopy(Picture& picture, int width, int height);
    Picture& SpritePicture(const std::string& path);
    static void Keep(Picture& picture, SurfacePtr source);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    DrawList& frame_;
    std::unordered_map<std::string, Picture> sprites_;
    long frameCount_ = 0;
    // Lets a run-time texture tell whether its decoded form belongs to this (living) cache.
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace sdl
