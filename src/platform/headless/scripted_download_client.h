#pragma once

#include <string>
#include <vector>

#include "platform/headless/scripted_http_client.h"
#include "platform/services/download_client.h"

namespace headless {

// Downloads answered by the scripted HTTP rules; a success writes the body to the path,
// a failure writes nothing. Completes at the next Poll().
class ScriptedDownloadClient : public services::DownloadClient {
public:
    explicit ScriptedDownloadClient(const ScriptedHttpClient& http) : http_(http) {}

    engine::AsyncHandle<services::DownloadResult> Download(const std::string& url, const std::string& path) override;
    void Poll() override;
    void Hold(bool hold) { hold_ = hold; }

    const std::vector<std::string>& Urls() const { return urls_; }
    int InFlight() const { return static_cast<int>(pending_.size()); }
    int MostInFlight() const { return mostInFlight_; }

private:
    struct Waiting {
        std::string url;
        std::string path;
        engine::AsyncHandle<services::DownloadResult> handle;
    };

    const ScriptedHttpClient& http_;
    std::vector<Waiting> pending_;
    std::vector<std::string> urls_;
    int mostInFlight_ = 0;
    bool hold_ = false;
};

}  // namespace headless
