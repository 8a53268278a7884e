#pragma once

#include <string>

#include "platform/engine/async_op.h"
#include "platform/services/download_result.h"

namespace services {

// Downloads a file in the background. The file appears under its final name only when the
// whole body arrived with a success status; a failed download leaves nothing there (an older
// file at that path is kept). The handle completes on the game thread, inside Poll().
class DownloadClient {
public:
    virtual ~DownloadClient() = default;

    // The folder of `path` must exist.
    virtual engine::AsyncHandle<DownloadResult> Download(const std::string& url, const std::string& path) = 0;

    // Called by the frame loop every frame: completes the handles of finished downloads.
    virtual void Poll() = 0;
};

}  // namespace services
