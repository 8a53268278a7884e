/*
 * Sends HTTP requests to a running server and checks the routes beside the document ones:
 * geolocation, health, readiness, metrics and the refusals of wrong methods, paths and malformed
 * requests. The tests share a fixture that supplies the connected client and can restart the
 * server with changed settings. They are parameterised, and the macro at the end instantiates them
 * for both stores.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test_server.h"

namespace {

using ServiceRoutesTest = ServerTest;

TEST_P(ServiceRoutesTest, GeolocationAnswersEveryCountryMemberAsText)
{
    auto answer = client_->Get("/geo/json");
    ASSERT_EQ(answer.result_int(), 200);
    // ordered_json keeps the members as they arrived, so the comparison below pins their order on
    // the wire as well as their names.
    auto body = nlohmann::ordered_json::parse(answer.body());
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) {
        keys.push_back(key);
        EXPECT_TRUE(value.is_string()) << key;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"businessName", "businessWebsite", "city", "continent", "country",
                                              "countryCode", "ipName", "ipType", "isp", "lat", "lon", "org", "query",
                                              "region", "status"}));
    EXPECT_EQ(body["country"], "Canada");

    // The base moves the route: with "/where" the answer is at "/where/json", and the former path
    // must then be unknown.
    Restart([](auto& settings) {
        settings.geo_base = "/where";
        settings.geo_country = "India";
    });
    EXPECT_EQ(nlohmann::json::parse(client_->Get("/where/json").body())["country"], "India");
    EXPECT_EQ(client_->Get("/geo/json").result_int(), 404);
}

TEST_P(ServiceRoutesTest, HealthAndUnknownPaths)
{
    EXPECT_EQ(client_->Get("/healthz").result_int(), 200);
    EXPECT_EQ(client_->Get("/nothing/here").result_int(), 404);
    EXPECT_EQ(client_->Get("/").result_int(), 404);
}

TEST_P(ServiceRoutesTest, ReadyWhenTheStoreCanReadAndWrite)
{
    auto answer = client_->Get("/readyz");
    EXPECT_EQ(answer.result_int(), 200);
    EXPECT_EQ(answer.body(), "ready\n");
}

TEST_P(ServiceRoutesTest, MethodsARouteDoesNotServeAreRefused)
{
    struct Case {
        std::string request;
        std::string status_line;
        std::string allow;
    };
    // Three rules in order: a method the server does not know gets 501 even on a missing path; a
    // known method on a missing path gets 404; a known method the route does not take gets 405
    // with the methods it does take. DELETE shows both of the latter, on "/healthz" and on
    // "/nothing/here".
    for (const Case& c : std::vector<Case>{
             {"BREW /healthz", "HTTP/1.1 501", ""},
             {"BREW /players/dev.json", "HTTP/1.1 501", ""},
             {"FROB /nothing/here", "HTTP/1.1 501", ""},
             {"DELETE /healthz", "HTTP/1.1 405", "Allow: GET, HEAD\r\n"},
             {"POST /readyz", "HTTP/1.1 405", "Allow: GET, HEAD\r\n"},
             {"PUT /metrics", "HTTP/1.1 405", "Allow: GET, HEAD\r\n"},
             {"POST /geo/json", "HTTP/1.1 405", "Allow: GET\r\n"},
             {"GET /Games_and_Apps/trivexa/database.php", "HTTP/1.1 405", "Allow: POST\r\n"},
             {"POST /Games_and_Apps/trivexa/QuizGame/a/b.png", "HTTP/1.1 405", "Allow: GET, HEAD\r\n"},
             {"DELETE /nothing/here", "HTTP/1.1 404", ""},
         }) {
        std::string reply = client_->SendRaw(c.request + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(reply.starts_with(c.status_line)) << c.request << "\n" << reply;
        // An empty `allow` means the header is not checked, not that it must be absent.
        if (!c.allow.empty()) {
            EXPECT_NE(reply.find(c.allow), std::string::npos) << c.request << "\n" << reply;
        }
    }
    auto head = client_->Send(http::verb::head, "/healthz");
    EXPECT_EQ(head.result_int(), 200);
    // A HEAD answer carries the length of the GET body, 3 for "ok\n", but no body. Had the bytes
    // been sent, the next answer on the connection would be read from the wrong place.
    EXPECT_EQ(head[http::field::content_length], "3");
    EXPECT_EQ(client_->Get("/healthz").body(), "ok\n") << "nothing of a HEAD answer's body was left on the wire";
}

TEST_P(ServiceRoutesTest, MetricsCountRequestsDocumentsAndRedemptions)
{
    client_->Put("/players/dev1.json", Record(10));
    client_->Put("/players/dev2.json", Record(10));
    client_->Get("/players/bad.id.json");
    client_->PostForm("/Games_and_Apps/trivexa/database.php",
                      "mobile_no=5551234567&currency=5&payment_type=Paypal&is_indian=False&currency_type=Doller"
                      "&android_id=dev1&status=0");
    // The four requests above are two stored documents, one refused id and one redemption. The
    // count of 4 shows that the request for the metrics is not in its own answer.
    auto answer = client_->Get("/metrics");
    ASSERT_EQ(answer.result_int(), 200);
    EXPECT_TRUE(answer[http::field::content_type].starts_with("text/plain; version=0.0.4"));
    const std::string& text = answer.body();
    // Histogram buckets are cumulative, so the "+Inf" one must equal the count.
    for (const char* line :
         {"trivexa_http_requests_total{route=\"document\",status=\"204\"} 2\n",
          "trivexa_http_requests_total{route=\"document\",status=\"400\"} 1\n",
          "trivexa_http_requests_total{route=\"redemption\",status=\"200\"} 1\n",
          "trivexa_http_request_duration_seconds_bucket{le=\"+Inf\"} 4\n",
          "trivexa_http_request_duration_seconds_count 4\n", "trivexa_documents_stored 2\n",
          "trivexa_redemptions{state=\"pending\"} 1\n", "trivexa_redemptions{state=\"approved\"} 0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
}

TEST_P(ServiceRoutesTest, KeepAliveServesManyRequestsOnOneConnection)
{
    for (int i = 0; i < 20; ++i) {
        auto answer = client_->Get("/healthz");
        ASSERT_EQ(answer.result_int(), 200);
        ASSERT_TRUE(answer.keep_alive());
    }
}

TEST_P(ServiceRoutesTest, MalformedRequestGetsBadRequest)
{
    // The line has no target and no version, so it cannot be parsed as a request. The health check
    // afterwards shows that the server goes on serving.
    std::string reply = client_->SendRaw("GARBAGE\r\n\r\n");
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 400")) << reply;
    EXPECT_EQ(client_->Get("/healthz").result_int(), 200);
}

INSTANTIATE_FOR_BOTH_STORES(ServiceRoutesTest);

}  // namespace
