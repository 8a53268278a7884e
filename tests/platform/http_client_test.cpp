/*
 * Checks the curl-based HTTP client against a local server and against file addresses. Requests
 * return handles at once and run on a shared CurlTransfers that WaitFor drives, so completion
 * happens on the thread that polls. The server records what it received, which lets the tests
 * compare method, content type and body byte for byte. Failures are told apart as an HTTP status
 * from a server that answered, or a network error with status 0.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "device_test_folder.h"
#include "http_test_server.h"
#include "http_wait.h"
#include "platform/sdl/curl_http_client.h"
#include "platform/services/form_encoder.h"

namespace {

using services::HttpResponse;

class HttpClientTest : public ::testing::Test {
protected:
    HttpTestServer server;
    sdl::CurlTransfers transfers{sdl::CurlTimeouts{2000, 500}};
    sdl::CurlHttpClient client{transfers};
};

TEST_F(HttpClientTest, GetCompletesInsidePollOnThePollingThreadWithTheExactBytes)
{
    // The explicit length of 15 keeps the zero byte and what follows it; a body treated as a C
    // string would be cut after eight bytes.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\xff tail", 15);
    server.Serve("/pic.png", {200, bytes});

    auto handle = client.Get(server.Url("/pic.png"));
    std::thread::id completedOn;
    // Runs inside the wait below. Matching thread identifiers mean the callback may touch the
    // polling thread's data without a lock.
    handle->OnComplete([&](const HttpResponse&) { completedOn = std::this_thread::get_id(); });
    EXPECT_FALSE(handle->IsDone());

    HttpResponse response = WaitFor(transfers, handle);
    EXPECT_FALSE(response.Failed());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, bytes);
    EXPECT_TRUE(response.error.empty());
    EXPECT_EQ(completedOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, PutSendsTheWholeBodyWithItsContentType)
{
    server.Serve("/doc.json", {200, "{}"});
    // The Greek letter takes two bytes in UTF-8, so a body length counted in characters would cut
    // off the end.
    std::string record = R"({"coin":12,"name":"Ωmega"})";

    HttpResponse response = WaitFor(transfers, client.Put(server.Url("/doc.json"), record, "application/json"));

    ASSERT_FALSE(response.Failed()) << response.error;
    ASSERT_EQ(server.Requests().size(), 1u);
    HttpTestServer::Request seen = server.Requests()[0];
    EXPECT_EQ(seen.method, "PUT");
    EXPECT_EQ(seen.contentType, "application/json");
    EXPECT_EQ(seen.body, record);
}

TEST_F(HttpClientTest, SeveralRequestsInFlightAllComplete)
{
    server.Serve("/doc.json", {200, "ok"});
    auto first = client.Put(server.Url("/doc.json"), "1", "application/json");
    auto second = client.Put(server.Url("/doc.json"), "2", "application/json");
    auto third = client.Get(server.Url("/doc.json"));

    // Waiting for one handle drives the shared transfers, so a later handle may already be done
    // when its turn comes.
    for (const auto& handle : {first, second, third}) EXPECT_EQ(WaitFor(transfers, handle).body, "ok");
    // Requests to the same address are neither merged nor dropped.
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_F(HttpClientTest, FormPostKeepsFieldOrderAndEncodesUtf8AndSeparators)
{
    server.Serve("/database.php", {200, "1 accepted"});
    services::FormFields fields = {{"mobile_no", "98 765"}, {"amount", "₹10"}, {"note", "a&b=c+d"}, {"empty", ""}};

    HttpResponse response = WaitFor(transfers, client.PostForm(server.Url("/database.php"), fields));

    EXPECT_EQ(response.body, "1 accepted");
    ASSERT_EQ(server.Requests().size(), 1u);
    HttpTestServer::Request seen = server.Requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    // Spaces become plus signs, the rupee sign its three UTF-8 bytes, and the separators inside a
    // value %26, %3D and %2B, so they cannot be taken for field boundaries. An empty value still
    // sends its name and equals sign.
    EXPECT_EQ(seen.body, "mobile_no=98+765&amount=%E2%82%B910&note=a%26b%3Dc%2Bd&empty=");
}

TEST(FormEncoderTest, EncodesEachByteAsFormsDo)
{
    // Letters, digits and - . _ * pass unchanged. The tilde is escaped, which differs from
    // ordinary URL escaping, and text outside ASCII is encoded byte by byte, so one letter gives
    // %C3%BC.
    struct Case {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"AZaz09-._*", "AZaz09-._*"}, {"a b", "a+b"},  {"&=+%", "%26%3D%2B%25"},
        {"~/?#", "%7E%2F%3F%23"},     {"ü", "%C3%BC"}, {"\n\t", "%0A%09"},
    };
    for (const Case& c : cases) EXPECT_EQ(services::FormEncoder::EncodeComponent(c.text), c.encoded) << c.text;
}

TEST_F(HttpClientTest, LocalFileAddressReadsThePicture)
{
    DeviceTestFolder folder;
    const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    std::ofstream(folder.File("flag.png"), std::ios::binary) << picture;

    HttpResponse response = WaitFor(transfers, client.Get("file://" + folder.File("flag.png")));

    EXPECT_FALSE(response.Failed()) << response.error;
    // A file has no HTTP status of its own; a successful read reports 200, so callers can treat
    // both kinds of address alike.
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, picture);
}

TEST_F(HttpClientTest, LocalFileAddressPutReplacesTheFileWholeOrFailsSaying)
{
    DeviceTestFolder folder;
    // Longer than its replacement, so writing over it without cutting it off would leave a tail of
    // the old text.
    std::ofstream(folder.File("device 1.json")) << "{\"Coin\":1,\"old\":\"longer than the new one\"}";

    // The %20 in the address has to be decoded to reach the file whose name contains a space.
    HttpResponse stored = WaitFor(
        transfers, client.Put("file://" + folder.Path() + "/device%201.json", R"({"Coin":2})", "application/json"));
    EXPECT_FALSE(stored.Failed()) << stored.error;
    EXPECT_EQ(WaitFor(transfers, client.Get("file://" + folder.Path() + "/device%201.json")).body, R"({"Coin":2})");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"device 1.json"}) << "no temporary file left behind";

    // The first address lies in a folder that does not exist, the second names another host. Both
    // must fail with a message and create nothing.
    for (const std::string& url :
         std::vector<std::string>{"file://" + folder.Path() + "/missing/doc.json", "file://elsewhere/tmp/doc.json"}) {
        HttpResponse refused = WaitFor(transfers, client.Put(url, "{}", "application/json"));
        EXPECT_TRUE(refused.Failed()) << url;
        EXPECT_FALSE(refused.error.empty()) << url;
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"device 1.json"});
}

TEST_F(HttpClientTest, FailuresAreReportedAsNetworkOrStatusErrors)
{
    // A stall position of npos means the body is never cut short; the reply is just held back for
    // five seconds, and the client must time out before then.
    server.Serve("/slow", {200, "late", std::string::npos, 5000});
    struct Case {
        std::string name;
        std::string url;
        bool networkError;
        long status;
    } cases[] = {
        {"not found", server.Url("/missing.png"), false, 404},
        {"missing local file", "file:///nonexistent/trivexa/none.png", true, 0},
        {"refused connection", HttpTestServer::RefusingUrl(), true, 0},
        {"time-out", server.Url("/slow"), true, 0},
        {"unsupported scheme", "ftp://127.0.0.1/x", true, 0},
    };
    for (const Case& c : cases) {
        HttpResponse response = WaitFor(transfers, client.Get(c.url));
        EXPECT_TRUE(response.Failed()) << c.name;
        EXPECT_EQ(response.networkError, c.networkError) << c.name;
        EXPECT_EQ(response.status, c.status) << c.name;
        EXPECT_FALSE(response.error.empty()) << c.name;
    }
}

}  // namespace
