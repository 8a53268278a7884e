/*
 * Plays an HTTP server from a list of rules. Get, Put and PostForm meet in Send(), which logs the
 * request and queues it with an open handle; Poll() later takes the queue and completes each
 * handle with what Answer() finds. The rules are read at Poll() time, so one added after a request
 * was sent can still decide its answer.
 */
#include "platform/headless/scripted_http_client.h"

#include <algorithm>

#include "platform/services/form_encoder.h"

namespace headless {

void ScriptedHttpClient::On(std::string method, std::string urlPart, Responder responder)
{
    rules_.push_back({std::move(method), std::move(urlPart), std::move(responder)});
}

void ScriptedHttpClient::On(std::string method, std::string urlPart, services::HttpResponse fixed)
{
    // The response is captured by value, so every request the rule matches gets its own copy of
    // the same answer.
    On(std::move(method), std::move(urlPart), [fixed](const HttpRequest&) { return fixed; });
}

services::HttpResponse ScriptedHttpClient::Ok(std::string body)
{
    services::HttpResponse response;
    response.status = 200;
    response.body = std::move(body);
    return response;
}

services::HttpResponse ScriptedHttpClient::Status(long status, std::string body)
{
    services::HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    // Status(404) carries the error "HTTP/1.1 404" but does not set networkError: the server did
    // answer.
    if (status >= 400) response.error = "HTTP/1.1 " + std::to_string(status);
    return response;
}

services::HttpResponse ScriptedHttpClient::NetworkError(std::string error)
{
    services::HttpResponse response;
    response.networkError = true;
    response.error = std::move(error);
    return response;
}

int ScriptedHttpClient::CountRequests(const std::string& method, const std::string& urlPart) const
{
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const HttpRequest& r) {
        // An empty method counts all methods, and an empty urlPart all addresses, since an empty
        // text is found in any string. Requests still pending count too.
        return (method.empty() || r.method == method) && r.url.find(urlPart) != std::string::npos;
    }));
}

engine::AsyncHandle<services::HttpResponse> ScriptedHttpClient::Get(const std::string& url)
{
    return Send({"GET", url, {}, {}, {}});
}

engine::AsyncHandle<services::HttpResponse> ScriptedHttpClient::Put(const std::string& url, const std::string& body,
                                                                    const std::string& contentType,
                                                                    const services::HttpHeaders& headers)
{
    return Send({"PUT", url, body, contentType, headers});
}

engine::AsyncHandle<services::HttpResponse> ScriptedHttpClient::PostForm(const std::string& url,
                                                                         const services::FormFields& fields,
                                                                         const services::HttpHeaders& headers)
{
    return Send({"POST", url, services::FormEncoder::Encode(fields), "application/x-www-form-urlencoded", headers});
}

void ScriptedHttpClient::Poll()
{
    if (hold_) return;
    // The queue is emptied before any handle completes, so a request sent meanwhile waits for the
    // next Poll().
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& request : due) request.handle->Complete(Answer(request.request));
}

services::HttpResponse ScriptedHttpClient::Answer(const HttpRequest& request) const
{
    // On() appends, so walking backwards lets a later, narrower rule override an earlier general
    // one.
    for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
        bool methodMatches = it->method.empty() || it->method == request.method;
        if (methodMatches && request.url.find(it->urlPart) != std::string::npos) return it->responder(request);
    }
    return Status(404, "Not Found");
}

engine::AsyncHandle<services::HttpResponse> ScriptedHttpClient::Send(HttpRequest request)
{
    auto handle = engine::MakeAsync<services::HttpResponse>();
    // Logged as a copy first, because the next line moves the request away.
    requests_.push_back(request);
    pending_.push_back({std::move(request), handle});
    return handle;
}

}  // namespace headless
