/*
 * Stands in for sharing by copying the text to the clipboard and logging the file's path. Without
 * a regular file at the path, the clipboard stays untouched.
 */
#include "platform/sdl/desktop_share.h"

#include <SDL.h>

#include <filesystem>

#include "platform/engine/log.h"

namespace sdl {

void DesktopShare::ShareFile(const std::string& path, const std::string& subject, const std::string& text)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        engine::Log::Error("share: no file at " + path);
        return;
    }
    // A clipboard failure is logged but does not stop the share entry.
    if (SDL_SetClipboardText(text.c_str()) != 0) engine::Log::Error(std::string("share: clipboard: ") + SDL_GetError());
    engine::Log::Write("shared " + path + " | " + subject + " | " + text);
}

}  // namespace sdl
