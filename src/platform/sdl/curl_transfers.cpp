/*
 * Runs libcurl transfers without blocking, through one multi handle driven by Poll(). A request
 * from NewRequest() is handed to Start(), which keeps its handler and error buffer in active_
 * under the easy handle. Poll() runs the deferred actions first, lets libcurl work, then passes
 * finished transfers to Finish(), which gathers the outcome, frees the handle and calls the
 * handler. A failed start takes the same way out through Defer(), so its handler is not called
 * from within Start() either.
 */
#include "platform/sdl/curl_transfers.h"

#include <mutex>

namespace sdl {
namespace {

void InitCurlOnce()
{
    // libcurl's global set-up is wanted once per process, however many objects of this class are
    // made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string ErrorText(CURLcode code, const std::vector<char>& buffer)
{
    // An empty result means success. Otherwise libcurl's detailed message wins, and the general
    // text for the code stands in when the buffer is still blank.
    if (code == CURLE_OK) return {};
    if (!buffer.empty() && buffer[0] != '\0') return buffer.data();
    return curl_easy_strerror(code);
}

}  // namespace

CurlTransfers::CurlTransfers(CurlTimeouts timeouts) : timeouts_(timeouts)
{
    InitCurlOnce();
    multi_ = curl_multi_init();
}

CurlTransfers::~CurlTransfers()
{
    // Easy handles leave the multi handle before it is cleaned up. Handlers of transfers still
    // active and deferred actions are dropped without being run.
    for (auto& [easy, active] : active_) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
}

CURL* CurlTransfers::NewRequest(const std::string& url)
{
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // A request may name a local file, but a redirect may not lead from a web address to one.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.connectMilliseconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeouts_.totalMilliseconds);
    return easy;
}

void CurlTransfers::Start(CURL* easy, DoneHandler onDone)
{
    Active& active = active_[easy];
    active.onDone = std::move(onDone);
    // libcurl writes into this buffer during the transfer, so it must keep its size and outlive
    // the easy handle.
    active.errorBuffer.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.errorBuffer.data());
    CURLMcode added = curl_multi_add_handle(multi_, easy);
    if (added != CURLM_OK) {
        // The entry stays in active_, so HasWork() holds until Finish() has reported the failure.
        Defer([this, easy] { Finish(easy, CURLE_FAILED_INIT); });
    }
}

void CurlTransfers::Defer(std::function<void()> action) { deferred_.push_back(std::move(action)); }

void CurlTransfers::Poll()
{
    // The list is taken out first because an action may call Defer() itself; what it adds waits
    // for the next Poll().
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& action : deferred) action();

    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        // The message is not valid once its handle is removed; Finish() gets the handle and result
        // by value.
        if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
    }
}

// The handle is released before the handler runs, so a handler that throws or starts new
// transfers leaves nothing behind.
void CurlTransfers::Finish(CURL* easy, CURLcode code)
{
    auto found = active_.find(easy);
    if (found == active_.end()) return;
    Outcome outcome;
    outcome.code = code;
    // Stays 0 when no response code arrived, as after a failed connection.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    // Status, error text and handler are all taken out before the handle and its entry go.
    outcome.error = ErrorText(code, found->second.errorBuffer);
    DoneHandler onDone = std::move(found->second.onDone);
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    active_.erase(found);
    onDone(outcome);
}

}  // namespace sdl
