#pragma once

#include "platform/services/ad_network.h"
#include "platform/services/audio.h"
#include "platform/services/device.h"
#include "platform/services/download_client.h"
#include "platform/services/file_system.h"
#include "platform/services/http_client.h"
#include "platform/services/screen_capture.h"
#include "platform/services/share.h"
#include "platform/services/toast.h"
#include "platform/services/url_opener.h"
#include "platform/services/video_ad_network.h"

namespace services {

// Every platform service the game reaches, filled in once by the program's start-up with the
// adapters of the chosen backend. The services are owned elsewhere and outlive the game.
struct PlatformServices {
    HttpClient* http = nullptr;
    DownloadClient* downloads = nullptr;
    FileSystem* files = nullptr;
    Device* device = nullptr;
    Toast* toast = nullptr;
    Share* share = nullptr;
    UrlOpener* urlOpener = nullptr;
    ScreenCapture* screenCapture = nullptr;
    Audio* audio = nullptr;
    // Advertising networks; a backend without them leaves both empty and the scene shows its own.
    AdNetwork* ads = nullptr;
    VideoAdNetwork* videoAds = nullptr;

    // The frame loop calls this once a frame so finished transfers complete on the game thread.
    void Poll()
    {
        if (http) http->Poll();
        if (downloads) downloads->Poll();
    }
};

}  // namespace services
