#pragma once

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace sdl {

// Opens addresses in the desktop's browser. An offscreen run only logs and records them, so
// tests and scripted runs never start a browser.
class SdlUrlOpener : public services::UrlOpener {
public:
    explicit SdlUrlOpener(bool launch) : launch_(launch) {}

    void Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    bool launch_;
    std::vector<std::string> opened_;
};

}  // namespace sdl
