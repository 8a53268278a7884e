#include "platform/sdl/curl_http_client.h"

#include <memory>

#include "platform/services/atomic_file.h"
#include "platform/services/form_encoder.h"

namespace sdl {
namespace {

using services::HttpResponse;

// What one request owns while libcurl works on it.
struct RequestState {
    engine::AsyncHandle<HttpResponse> handle = engine::MakeAsync<HttpResponse>();
    std::string body;
    services::HttpHeaders responseHeaders;
    // libcurl uses this list without copying it, so it has to live until the transfer is over; the
    // destructor frees it, and a null list is fine there.
    curl_slist* headers = nullptr;

    ~RequestState() { curl_slist_free_all(headers); }
};

// The data is not zero-terminated, hence the explicit length. Returning fewer bytes than were
// given would make libcurl abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// One header line of the answer. A new status line (after a redirect or a 100) starts afresh.
size_t AppendHeader(char* data, size_t size, size_t count, void* target)
{
    auto& headers = *static_cast<services::HttpHeaders*>(target);
    std::string line(data, size * count);
    if (line.starts_with("HTTP/")) headers.clear();
    // Only the first colon splits, so a value holding 10:20:30 stays whole. The status line
    // "HTTP/1.1 200 OK" and the blank line that ends the headers have no colon and are not stored.
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        auto trimmed = [](std::string text) {
            const char* space = " \t\r\n";
            // For text that is all blanks the search returns npos and everything is erased; the
            // next search then also gives npos, and npos + 1 wraps to 0, which is valid on an
            // empty string.
            text.erase(0, text.find_first_not_of(space));
            text.erase(text.find_last_not_of(space) + 1);
            return text;
        };
        headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

HttpResponse ToResponse(const CurlTransfers::Outcome& outcome, std::string body)
{
    HttpResponse response;
    response.networkError = outcome.code != CURLE_OK;
    // Only HTTP answers with a status; a local file that was read counts as 200.
    response.status = outcome.status == 0 && !response.networkError ? 200 : outcome.status;
    response.body = std::move(body);
    // A transfer that ends well with status 404 is not a network error: it keeps its body and gets
    // the error "HTTP/1.1 404". That prefix is fixed, whatever protocol version was spoken.
    if (response.networkError) {
        response.error = outcome.error;
    } else if (response.status >= 400) {
        response.error = "HTTP/1.1 " + std::to_string(response.status);
    }
    return response;
}

// Shaped like a failed transfer, so a caller handles a request that never started the same way as
// a lost connection.
HttpResponse CannotStart(std::string why = "cannot start the request")
{
    HttpResponse response;
    response.networkError = true;
    response.error = std::move(why);
    return response;
}

// The local path of a file:// address (percent-escapes decoded); nothing for another host.
std::optional<std::string> LocalPath(const std::string& url)
{
    CURLU* parsed = curl_url();
    std::optional<std::string> path;
    char* host = nullptr;
    char* decoded = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PATH, &decoded, CURLU_URLDECODE) == CURLUE_OK) {
        // An address without a host, with an empty one or with exactly "localhost" is local. Any
        // other host leaves the path unset.
        bool local = curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || std::string(host).empty() ||
                     std::string(host) == "localhost";
        if (local) path = decoded;
    }
    // Both pointers start as null, so freeing them is valid even when parsing stopped early; the
    // path was already copied into its own string.
    curl_free(host);
    curl_free(decoded);
    curl_url_cleanup(parsed);
    return path;
}

}  // namespace

CurlHttpClient::CurlHttpClient(CurlTransfers& transfers) : transfers_(transfers) {}

engine::AsyncHandle<HttpResponse> CurlHttpClient::Get(const std::string& url) { return Send(url, std::nullopt); }

engine::AsyncHandle<HttpResponse> CurlHttpClient::Put(const std::string& url, const std::string& body,
                                                      const std::string& contentType,
                                                      const services::HttpHeaders& headers)
{
    if (url.starts_with("file://")) return PutLocalFile(url, body);
    return Send(url, Upload{"PUT", body, contentType, headers});
}

engine::AsyncHandle<HttpResponse> CurlHttpClient::PostForm(const std::string& url, const services::FormFields& fields,
                                                           const services::HttpHeaders& headers)
{
    return Send(url,
                Upload{"POST", services::FormEncoder::Encode(fields), "application/x-www-form-urlencoded", headers});
}

engine::AsyncHandle<HttpResponse> CurlHttpClient::PutLocalFile(const std::string& url, const std::string& body)
{
    auto handle = engine::MakeAsync<HttpResponse>();
    HttpResponse response;
    std::optional<std::string> path = LocalPath(url);
    // Set in advance for the case where LocalPath() finds nothing: the && below then skips
    // Replace() and this text becomes the error.
    std::string error = "not a local file address: " + url;
    // Small documents: written here, on the calling thread, and told inside the next Poll().
    if (path && services::AtomicFile::Replace(*path, body, error)) {
        response.status = 200;
    } else {
        response = CannotStart(error);
    }
    transfers_.Defer([handle, response] { handle->Complete(response); });
    return handle;
}

void CurlHttpClient::Poll() { transfers_.Poll(); }

engine::AsyncHandle<HttpResponse> CurlHttpClient::Send(const std::string& url, const std::optional<Upload>& upload)
{
    // The completion callback shares ownership, which keeps the buffers handed to libcurl as raw
    // pointers valid after Send() returns.
    auto state = std::make_shared<RequestState>();
    CURL* easy = transfers_.NewRequest(url);
    if (!easy) {
        transfers_.Defer([state] { state->handle->Complete(CannotStart()); });
        return state->handle;
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state->body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, AppendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state->responseHeaders);
    if (upload) {
        // Setting post fields alone would make the request a POST; the custom method puts the
        // wanted word, such as PUT, in the request line.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, upload->method.c_str());
        // The size must be set before the copy below, which then takes exactly that many bytes;
        // without it the body would end at its first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload->body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, upload->body.c_str());
        state->headers = curl_slist_append(state->headers, ("Content-Type: " + upload->contentType).c_str());
        // No "100 Continue" round trip: bodies are small and sent whole.
        state->headers = curl_slist_append(state->headers, "Expect:");
        for (const auto& [name, value] : upload->headers)
            state->headers = curl_slist_append(state->headers, (name + ": " + value).c_str());
        // Set once the list is complete. The caller's headers follow Content-Type and are added to
        // it, not put in its place.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state->headers);
    }
    transfers_.Start(easy, [state](const CurlTransfers::Outcome& outcome) {
        // Body and headers are moved out, since the state has no further use for them, and the
        // handle completes last, with the response whole.
        HttpResponse response = ToResponse(outcome, std::move(state->body));
        response.headers = std::move(state->responseHeaders);
        state->handle->Complete(response);
    });
    return state->handle;
}

}  // namespace sdl
