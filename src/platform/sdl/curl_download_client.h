#pragma once

#include <string>

#include "platform/sdl/curl_transfers.h"
#include "platform/services/download_client.h"

namespace sdl {

// DownloadClient on libcurl. The body goes to a hidden temporary file beside the target,
// which is renamed to the target only after a complete, successful transfer.
class CurlDownloadClient : public services::DownloadClient {
public:
    explicit CurlDownloadClient(CurlTransfers& transfers);

    engine::AsyncHandle<services::DownloadResult> Download(const std::string& url, const std::string& path) override;
    void Poll() override;

private:
    CurlTransfers& transfers_;
};

}  // namespace sdl
