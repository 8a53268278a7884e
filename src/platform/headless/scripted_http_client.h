#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/http_client.h"

namespace headless {

struct HttpRequest {
    std::string method;
    std::string url;
    std::string body;
    std::string contentType;
    services::HttpHeaders headers;
};

// An HTTP client whose answers a test scripts. Requests complete at the next Poll(), never
// at once, as real ones do. An address no rule matches answers 404.
class ScriptedHttpClient : public services::HttpClient {
public:
    using Responder = std::function<services::HttpResponse(const HttpRequest&)>;

    // The newest rule whose method matches ("" for any) and whose text occurs in the address wins.
    void On(std::string method, std::string urlPart, Responder responder);
    void On(std::string method, std::string urlPart, services::HttpResponse fixed);
    // Requests stay unanswered until released (to test what happens meanwhile).
    void Hold(bool hold) { hold_ = hold; }
    void ClearRules() { rules_.clear(); }

    static services::HttpResponse Ok(std::string body);
    static services::HttpResponse Status(long status, std::string body = {});
    static services::HttpResponse NetworkError(std::string error = "Cannot connect to destination host");

    const std::vector<HttpRequest>& Requests() const { return requests_; }
    int CountRequests(const std::string& method, const std::string& urlPart) const;
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    engine::AsyncHandle<services::HttpResponse> Get(const std::string& url) override;
    using services::HttpClient::PostForm;
    using services::HttpClient::Put;
    engine::AsyncHandle<services::HttpResponse> Put(const std::string& url, const std::string& body,
                                                    const std::string& contentType,
                                                    const services::HttpHeaders& headers) override;
    engine::AsyncHandle<services::HttpResponse> PostForm(const std::string& url, const services::FormFields& fields,
                                                         const services::HttpHeaders& headers) override;
    void Poll() override;

    // Answers a request the way the rules say (also used by the scripted download client).
    services::HttpResponse Answer(const HttpRequest& request) const;

private:
    struct Rule {
        std::string method;
        std::string urlPart;
        Responder responder;
    };
    struct Waiting {
        HttpRequest request;
        engine::AsyncHandle<services::HttpResponse> handle;
    };

    engine::AsyncHandle<services::HttpResponse> Send(HttpRequest request);

    std::vector<Rule> rules_;
    std::vector<HttpRequest> requests_;
    std::vector<Waiting> pending_;
    bool hold_ = false;
};

}  // namespace headless
