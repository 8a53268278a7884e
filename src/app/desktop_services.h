#pragma once

#include <memory>

#include "app/settings.h"
#include "platform/sdl/curl_download_client.h"
#include "platform/sdl/curl_http_client.h"
#include "platform/sdl/curl_transfers.h"
#include "platform/sdl/desktop_device.h"
#include "platform/sdl/desktop_file_system.h"

namespace app {

// The desktop's network, files and device facts, made from the settings.
class DesktopServices {
public:
    // `serverUrls` are the addresses the game will talk to (for the reachability check).
    DesktopServices(const Settings& settings, services::FileSystem& files, std::vector<std::string> serverUrls);

    sdl::CurlTransfers transfers;
    sdl::CurlHttpClient http{transfers};
    sdl::CurlDownloadClient downloads{transfers};
    sdl::DesktopDevice device;
};

}  // namespace app
