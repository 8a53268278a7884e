#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace ui {
struct Texture;
}

namespace sdl {

// Decoded pictures for one renderer: sprites by path (below the assets folder unless the path
// is absolute) and run-time textures, whose decoded form is kept in their backendData.
// A picture that cannot be loaded is logged to the error log once and then drawn as nothing.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::string assetsDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null for a picture that cannot be loaded.
    SDL_Texture* Sprite(const std::string& path);
    SDL_Texture* Decoded(ui::Texture& texture);

    std::string Resolve(const std::string& path) const;

private:
    SDL_Renderer* renderer_;
    std::string assetsDir_;
    std::unordered_map<std::string, TexturePtr> sprites_;  // a null entry: known broken
    // Lets a run-time texture tell whether its decoded form belongs to this (living) cache.
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace sdl
