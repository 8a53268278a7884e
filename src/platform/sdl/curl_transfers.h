#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/curl_timeouts.h"

namespace sdl {

// One libcurl multi handle shared by the HTTP and the download client. Transfers run while
// Poll() is called (no thread of its own), and every completion runs inside Poll(), so on the
// thread that polls.
class CurlTransfers {
public:
    struct Outcome {
        CURLcode code = CURLE_OK;
        long status = 0;
        std::string error;
    };
    using DoneHandler = std::function<void(const Outcome&)>;

    explicit CurlTransfers(CurlTimeouts timeouts = {});
    ~CurlTransfers();
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    // An easy handle with the common options set (address, time-outs, allowed protocols);
    // nullptr when libcurl cannot make one.
    CURL* NewRequest(const std::string& url);
    // Takes the handle over; `onDone` runs once, inside a later Poll().
    void Start(CURL* easy, DoneHandler onDone);
    // Runs `action` inside the next Poll(), for results known before any transfer.
    void Defer(std::function<void()> action);

    void Poll();
    bool HasWork() const { return !active_.empty() || !deferred_.empty(); }

private:
    struct Active {
        DoneHandler onDone;
        std::vector<char> errorBuffer;
    };

    void Finish(CURL* easy, CURLcode code);

    CURLM* multi_ = nullptr;
    CurlTimeouts timeouts_;
    std::unordered_map<CURL*, Active> active_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace sdl
