#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include "platform/engine/log.h"
#include "platform/ui/texture.h"

namespace sdl {
namespace {

// What a run-time texture keeps: the SDL texture, freed only while its renderer lives.
struct DecodedTexture {
    std::weak_ptr<int> owner;
    SDL_Texture* texture = nullptr;  // null: the bytes could not be decoded

    ~DecodedTexture()
    {
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
    }
};

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir))
{
}

TextureCache::~TextureCache()
{
    token_.reset();
    sprites_.clear();
}

std::string TextureCache::Resolve(const std::string& path) const
{
    if (!path.empty() && path.front() == '/') return path;
    return assetsDir_ + "/" + path;
}

SDL_Texture* TextureCache::Sprite(const std::string& path)
{
    auto found = sprites_.find(path);
    if (found != sprites_.end()) return found->second.get();
    TexturePtr texture(IMG_LoadTexture(renderer_, Resolve(path).c_str()));
    if (!texture) engine::Log::Error("picture not loaded: " + path + ": " + IMG_GetError());
    SDL_Texture* raw = texture.get();
    sprites_.emplace(path, std::move(texture));
    return raw;
}

SDL_Texture* TextureCache::Decoded(ui::Texture& texture)
{
    auto* decoded = static_cast<DecodedTexture*>(texture.backendData.get());
    if (decoded && decoded->owner.lock() == token_) return decoded->texture;
    auto fresh = std::make_shared<DecodedTexture>();
    fresh->owner = token_;
    SDL_RWops* bytes = SDL_RWFromConstMem(texture.png.data(), static_cast<int>(texture.png.size()));
    fresh->texture = IMG_LoadTexture_RW(renderer_, bytes, 1);
    if (!fresh->texture) engine::Log::Error(std::string("picture not decoded: ") + IMG_GetError());
    texture.backendData = fresh;
    return fresh->texture;
}

} // namespace sdl
