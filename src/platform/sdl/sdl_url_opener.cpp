/*
 * Records and logs each address before any launch, so one that SDL fails to open is still listed.
 */
#include "platform/sdl/sdl_url_opener.h"

#include <SDL.h>

#include "platform/engine/log.h"

namespace sdl {

void SdlUrlOpener::Open(const std::string& url)
{
    opened_.push_back(url);
    engine::Log::Write("open url: " + url);
    if (launch_ && SDL_OpenURL(url.c_str()) != 0) {
        engine::Log::Error("cannot open " + url + ": " + SDL_GetError());
    }
}

}  // namespace sdl
