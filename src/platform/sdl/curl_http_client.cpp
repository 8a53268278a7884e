#include "platform/sdl/curl_http_client.h"

#include <memory>

#include "platform/services/form_encoder.h"

namespace sdl {
namespace {

using services::HttpResponse;

// What one request owns while libcurl works on it.
struct RequestState {
    engine::AsyncHandle<HttpResponse> handle = engine::MakeAsync<HttpResponse>();
    std::string body;
    curl_slist* headers = nullptr;

    ~RequestState() { curl_slist_free_all(headers); }
};

size_t AppendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

HttpResponse ToResponse(const CurlTransfers::Outcome& outcome, std::string body)
{
    HttpResponse response;
    response.networkError = outcome.code != CURLE_OK;
    // Only HTTP answers with a status; a local file that was read counts as 200.
    response.status = outcome.status == 0 && !response.networkError ? 200 : outcome.status;
    response.body = std::move(body);
    if (response.networkError) {
        response.error = outcome.error;
    } else if (response.status >= 400) {
        response.error = "HTTP/1.1 " + std::to_string(response.status);
    }
    return response;
}

HttpResponse CannotStart()
{
    HttpResponse response;
    response.networkError = true;
    response.error = "cannot start the request";
    return response;
}

} // namespace

CurlHttpClient::CurlHttpClient(CurlTransfers& transfers) : transfers_(transfers) {}

engine::AsyncHandle<HttpResponse> CurlHttpClient::Get(const std::string& url)
{
    return Send(url, std::nullopt);
}

engine::AsyncHandle<HttpResponse> CurlHttpClient::Put(const std::string& url, const std::string& body,
                                                      const std::string& contentType)
{
    return Send(url, Upload{"PUT", body, contentType});
}

engine::AsyncHandle<HttpResponse> CurlHttpClient::PostForm(const std::string& url, const services::FormFields& fields)
{
    return Send(url, Upload{"POST", services::FormEncoder::Encode(fields), "application/x-www-form-urlencoded"});
}

void CurlHttpClient::Poll() { transfers_.Poll(); }

engine::AsyncHandle<HttpResponse> CurlHttpClient::Send(const std::string& url, const std::optional<Upload>& upload)
{
    auto state = std::make_shared<RequestState>();
    CURL* easy = transfers_.NewRequest(url);
    if (!easy) {
        transfers_.Defer([state] { state->handle->Complete(CannotStart()); });
        return state->handle;
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state->body);
    if (upload) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, upload->method.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload->body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, upload->body.c_str());
        state->headers = curl_slist_append(state->headers, ("Content-Type: " + upload->contentType).c_str());
        // No "100 Continue" round trip: bodies are small and sent whole.
        state->headers = curl_slist_append(state->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state->headers);
    }
    transfers_.Start(easy, [state](const CurlTransfers::Outcome& outcome) {
        state->handle->Complete(ToResponse(outcome, std::move(state->body)));
    });
    return state->handle;
}

} // namespace sdl
