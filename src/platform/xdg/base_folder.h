#pragma once

#include <string>

namespace xdg {

// The per-user base folders of the desktop (data, settings), for the game and the server alike.
class BaseFolder {
public:
    // `variable` (such as "XDG_DATA_HOME") when it holds an absolute path, a relative one being
    // ignored; else `underHome` below $HOME; empty when HOME is not set either.
    static std::string Find(const char* variable, const char* underHome);
};

}  // namespace xdg
