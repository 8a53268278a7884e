#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace sdl {

// Open fonts by pixel size and weight. The faces come from the assets folder, with the
// system's DejaVu as a fallback.
class FontCache {
public:
    explicit FontCache(std::string assetsDir);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Null when no face can be opened (logged once).
    TTF_Font* Get(int pixelSize, bool bold);

private:
    std::string FaceFile(bool bold) const;

    std::string assetsDir_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool reported_ = false;
};

}  // namespace sdl
