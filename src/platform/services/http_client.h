#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/async_op.h"
#include "platform/services/http_response.h"

namespace services {

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Web requests. Each call returns at once; the request runs in the background and its handle
// completes on the game thread, inside Poll(). Failures are results, never exceptions:
// see HttpResponse::Failed(). Addresses may be http://, https:// or file:// (a local file;
// a missing one is a network error; a PUT replaces the file atomically).
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // GET of text or bytes: the body is returned exactly as received.
    virtual engine::AsyncHandle<HttpResponse> Get(const std::string& url) = 0;
    // PUT of a whole body with the given Content-Type and extra header lines.
    virtual engine::AsyncHandle<HttpResponse> Put(const std::string& url, const std::string& body,
                                                  const std::string& contentType, const HttpHeaders& headers) = 0;
    engine::AsyncHandle<HttpResponse> Put(const std::string& url, const std::string& body,
                                          const std::string& contentType)
    {
        return Put(url, body, contentType, {});
    }
    // POST of an HTML form: application/x-www-form-urlencoded, UTF-8, fields in the given order.
    virtual engine::AsyncHandle<HttpResponse> PostForm(const std::string& url, const FormFields& fields,
                                                       const HttpHeaders& headers) = 0;
    engine::AsyncHandle<HttpResponse> PostForm(const std::string& url, const FormFields& fields)
    {
        return PostForm(url, fields, {});
    }

    // Called by the frame loop every frame: completes the handles of finished requests.
    virtual void Poll() = 0;
};

}  // namespace services
