/*
 * Opens fonts on first request and keeps them, one per pixel size and weight, until the cache is
 * destroyed; callers borrow the pointers.
 */
#include "platform/sdl/font_cache.h"

#include <filesystem>

#include "platform/engine/log.h"

namespace sdl {

FontCache::FontCache(std::string assetsDir) : assetsDir_(std::move(assetsDir))
{
    if (TTF_Init() != 0) engine::Log::Error(std::string("fonts cannot start: ") + TTF_GetError());
}

FontCache::~FontCache()
{
    // Fonts are closed before TTF_Quit, which ends the library they belong to. Sizes that failed
    // to open are stored as null and skipped.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    TTF_Quit();
}

std::string FontCache::FaceFile(bool bold) const
{
    std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::string shipped = assetsDir_ + "/fonts/" + name;
    if (std::filesystem::exists(shipped)) return shipped;
    return "/usr/share/fonts/truetype/dejavu/" + name;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold)
{
    auto key = std::make_pair(pixelSize, bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(FaceFile(bold).c_str(), pixelSize);
    if (!font && !reported_) {
        reported_ = true;
        engine::Log::Error(std::string("font not loaded: ") + TTF_GetError());
    }
    // A failure is stored too, so the same size and weight is not tried from disk again.
    fonts_.emplace(key, font);
    return font;
}

}  // namespace sdl
