#pragma once

#include <string>

namespace services {

struct DownloadResult {
    bool ok = false;
    // Why the download failed; empty on success.
    std::string error;
};

}  // namespace services
