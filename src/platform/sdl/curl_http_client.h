#pragma once

#include <optional>
#include <string>

#include "platform/sdl/curl_transfers.h"
#include "platform/services/http_client.h"

namespace sdl {

// HttpClient on libcurl; requests run on the shared transfers and complete inside Poll().
class CurlHttpClient : public services::HttpClient {
public:
    explicit CurlHttpClient(CurlTransfers& transfers);

    engine::AsyncHandle<services::HttpResponse> Get(const std::string& url) override;
    using services::HttpClient::PostForm;
    using services::HttpClient::Put;
    engine::AsyncHandle<services::HttpResponse> Put(const std::string& url, const std::string& body,
                                                    const std::string& contentType,
                                                    const services::HttpHeaders& headers) override;
    engine::AsyncHandle<services::HttpResponse> PostForm(const std::string& url, const services::FormFields& fields,
                                                         const services::HttpHeaders& headers) override;
    void Poll() override;

private:
    // A request that sends a body.
    struct Upload {
        std::string method;
        std::string body;
        std::string contentType;
        services::HttpHeaders headers;
    };

    engine::AsyncHandle<services::HttpResponse> Send(const std::string& url, const std::optional<Upload>& upload);
    // A PUT to a file:// address: libcurl would not write it, so the file is replaced here.
    engine::AsyncHandle<services::HttpResponse> PutLocalFile(const std::string& url, const std::string& body);

    CurlTransfers& transfers_;
};

}  // namespace sdl
