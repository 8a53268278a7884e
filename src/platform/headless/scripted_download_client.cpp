/*
 * Queues downloads with open handles and settles the queue at a later Poll(), which takes each
 * answer from the scripted HTTP rules, writes the file and completes the handle. While held,
 * Poll() leaves the queue as it is.
 */
#include "platform/headless/scripted_download_client.h"

#include <algorithm>
#include <fstream>

namespace headless {

engine::AsyncHandle<services::DownloadResult> ScriptedDownloadClient::Download(const std::string& url,
                                                                               const std::string& path)
{
    auto handle = engine::MakeAsync<services::DownloadResult>();
    urls_.push_back(url);
    pending_.push_back({url, path, handle});
    mostInFlight_ = std::max(mostInFlight_, static_cast<int>(pending_.size()));
    return handle;
}

void ScriptedDownloadClient::Poll()
{
    if (hold_) return;
    // Taken out first, so a Download() made during the loop waits for the next Poll() instead of
    // disturbing the iteration.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& download : due) {
        // Asked directly, so a download does not appear among the HTTP client's Requests().
        services::HttpResponse response = http_.Answer({"GET", download.url, {}, {}});
        services::DownloadResult result;
        if (response.Failed()) {
            result.error = response.error.empty() ? "download failed" : response.error;
        } else {
            std::ofstream out(download.path, std::ios::binary);
            out << response.body;
            result.ok = static_cast<bool>(out);
            if (!result.ok) result.error = "cannot write " + download.path;
        }
        download.handle->Complete(result);
    }
}

}  // namespace headless
