/*
 * Reads the environment on each call; an empty variable counts as unset, and the folder returned
 * is neither created nor checked.
 */
#include "platform/xdg/base_folder.h"

#include <cstdlib>

namespace xdg {

std::string BaseFolder::Find(const char* variable, const char* underHome)
{
    const char* given = std::getenv(variable);
    if (given && *given == '/') return given;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/" + underHome;
    return {};
}

}  // namespace xdg
