/*
 * Runs the embeddable server inside the test process through a full cycle: start on a free port,
 * serve documents and pictures, stop, and start again on the same data. A failed start must return
 * port 0 and give the reason in the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "http_client.h"
#include "test_stores.h"
#include "trivexa/embedded_server.h"

namespace {

TEST(EmbeddedServer, ServesOnAFreeLoopbackPortUntilStopped)
{
    TestStores stores("sqlite");
    trivexa::EmbeddedServer server;
    trivexa::EmbeddedServer::Options options;
    options.data_dir = stores.Settings().data_dir;
    options.content_dir = stores.Settings().content_dir;
    options.redeem_settings = stores.Settings().redeem_settings;
    std::string error;
    std::uint16_t port = server.Start(options, error);
    ASSERT_NE(port, 0) << error;
    EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(port));

    {
        // The client lives in its own block, so its connection is gone before Stop is called.
        HttpClient client(port);
        EXPECT_EQ(client.Get("/players/dev.json").body(), "null");
        EXPECT_EQ(client.Put("/players/dev.json", R"({"Coin":3})").result_int(), 204);
        EXPECT_EQ(client.Get("/Games_and_Apps/trivexa/QuizGame/Animals/Cat.png").result_int(), 200);
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(options.data_dir) / "trivexa.sqlite3"));
    server.Stop();
    EXPECT_EQ(server.BaseUrl(), "");
    // The constructor connects at once, so a refused connection surfaces as an exception here.
    EXPECT_THROW(HttpClient{port}, std::exception) << "nothing listens after Stop";

    // The document is still there for the next start.
    port = server.Start(options, error);
    ASSERT_NE(port, 0) << error;
    HttpClient client(port);
    EXPECT_EQ(client.Get("/players/dev.json").body(), R"({"Coin":3})");
}

TEST(EmbeddedServer, StartFailsWithAReason)
{
    TestStores stores("sqlite");
    trivexa::EmbeddedServer server;
    trivexa::EmbeddedServer::Options options;
    options.data_dir = stores.Settings().data_dir;
    // The path lies in the test's own folder but no such file was created; its name has to turn up
    // in the error.
    options.redeem_settings = (stores.dir() / "missing.json").string();
    std::string error;
    EXPECT_EQ(server.Start(options, error), 0);
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    EXPECT_EQ(server.BaseUrl(), "");
}

}  // namespace
