#pragma once

#include "platform/headless/headless_device.h"
#include "platform/headless/headless_file_system.h"
#include "platform/headless/no_screen_capture.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_share.h"
#include "platform/headless/recording_toast.h"
#include "platform/headless/recording_url_opener.h"
#include "platform/headless/scripted_ad_network.h"
#include "platform/headless/scripted_download_client.h"
#include "platform/headless/scripted_http_client.h"
#include "platform/headless/scripted_video_ad_network.h"
#include "platform/services/platform_services.h"

namespace headless {

// Every platform service without a display or a network: scripted HTTP, real files in a
// temporary folder, a device whose facts are set, and recorders for the rest. Registers
// itself with the service locator for as long as it lives.
class HeadlessPlatform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    ScriptedHttpClient http;
    ScriptedDownloadClient downloads{http};
    HeadlessFileSystem files;
    HeadlessDevice device;
    RecordingToast toast;
    RecordingShare share;
    RecordingUrlOpener urls;
    NoScreenCapture capture;
    RecordingAudio audio;
    ScriptedAdNetwork ads;
    ScriptedVideoAdNetwork videoAds;

    services::PlatformServices& Services() { return services_; }

private:
    services::PlatformServices services_;
};

}  // namespace headless
