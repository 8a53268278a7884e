/*
 * Checks that a download either puts the complete file at its target or leaves the folder as it
 * was. The client queues work on a shared CurlTransfers, and nothing completes until WaitFor
 * drives those transfers. The local HTTP server provides good, missing and stalling replies, and
 * the folder is listed afterwards to catch leftovers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "device_test_folder.h"
#include "http_test_server.h"
#include "http_wait.h"
#include "platform/sdl/curl_download_client.h"

namespace {

using services::DownloadResult;
using Strings = std::vector<std::string>;

// A file that cannot be opened gives an empty string.
std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

class DownloadClientTest : public ::testing::Test {
protected:
    HttpTestServer server;
    DeviceTestFolder folder;
    // Declared before the client, which is built on it.
    sdl::CurlTransfers transfers{sdl::CurlTimeouts{2000, 500}};
    sdl::CurlDownloadClient client{transfers};
};

TEST_F(DownloadClientTest, SuccessLeavesOnlyTheFinishedFile)
{
    std::string picture(40000, '\x7f');
    server.Serve("/QuizGame/Flag/India.png", {200, picture});

    auto handle = client.Download(server.Url("/QuizGame/Flag/India.png"), folder.File("India.png"));
    EXPECT_FALSE(handle->IsDone());
    DownloadResult result = WaitFor(transfers, handle);

    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Content(folder.File("India.png")), picture);
    // Listing the folder, not just reading the picture, shows that no partial or temporary file
    // stays behind.
    EXPECT_EQ(folder.Entries(), Strings{"India.png"});
}

TEST_F(DownloadClientTest, FailureLeavesNothingNewAndKeepsAnOlderFile)
{
    // The reply announces 5000 bytes but stops after 1000 with the connection held open, so the
    // client has to give up by itself.
    server.Serve("/stalls.png", {200, std::string(5000, 'x'), 1000});
    struct Case {
        std::string name;
        std::string url;
    } cases[] = {
        {"not found", server.Url("/missing.png")},
        {"refused connection", HttpTestServer::RefusingUrl()},
        {"stalls mid-body", server.Url("/stalls.png")},
        {"missing local file", "file:///nonexistent/trivexa/none.png"},
    };
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the first download.
    std::ofstream(folder.File("old.png")) << "older copy";
    for (const Case& c : cases) {
        DownloadResult fresh = WaitFor(transfers, client.Download(c.url, folder.File("new.png")));
        // The same failing address is also aimed at an existing file, which must keep its old
        // content and not be emptied at the start.
        DownloadResult over = WaitFor(transfers, client.Download(c.url, folder.File("old.png")));

        EXPECT_FALSE(fresh.ok) << c.name;
        EXPECT_FALSE(over.ok) << c.name;
        EXPECT_FALSE(fresh.error.empty()) << c.name;
        EXPECT_EQ(folder.Entries(), Strings{"old.png"}) << c.name;
        EXPECT_EQ(Content(folder.File("old.png")), "older copy") << c.name;
    }
}

TEST_F(DownloadClientTest, MissingFolderFailsInsidePoll)
{
    server.Serve("/a.png", {200, "png"});
    auto handle = client.Download(server.Url("/a.png"), folder.File("no-such-dir/a.png"));
    // The target's folder does not exist, yet Download still returns an unfinished handle; the
    // failure arrives as a result, like a network error.
    EXPECT_FALSE(handle->IsDone());

    DownloadResult result = WaitFor(transfers, handle);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("no-such-dir"), std::string::npos) << result.error;
}

}  // namespace
