#pragma once

#include <string>

#include "platform/services/share.h"

namespace sdl {

// The desktop has no share sheet: the shared file stays where the game wrote it, the text
// goes to the clipboard and the log says what was shared and where.
class DesktopShare : public services::Share {
public:
    void ShareFile(const std::string& path, const std::string& subject, const std::string& text) override;
};

}  // namespace sdl
