#pragma once

#include <string>

namespace services {

// Opens a web address outside the game (the store page). No result.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

}  // namespace services
