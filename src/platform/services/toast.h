#pragma once

#include <string>

namespace services {

// A short message shown for about two seconds; a newer one replaces the one on screen.
class Toast {
public:
    virtual ~Toast() = default;
    virtual void Show(const std::string& text) = 0;
};

}  // namespace services
