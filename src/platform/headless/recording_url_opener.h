#pragma once

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace headless {

// Opened addresses are only recorded, for tests to read.
class RecordingUrlOpener : public services::UrlOpener {
public:
    std::vector<std::string> opened;
    void Open(const std::string& url) override { opened.push_back(url); }
};

}  // namespace headless
