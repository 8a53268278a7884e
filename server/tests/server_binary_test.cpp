/*
 * Runs the server program as a child process and drives it through HTTP, signals and its admin
 * commands, checking exit codes, output and what is still stored afterwards. The fixture turns one
 * test store into command line flags that serving and admin runs share, so a restarted server or
 * an admin command works on the same data. Tests of the bare command line need no store and run
 * once.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "http_client.h"
#include "raw_connection.h"
#include "server_process.h"
#include "test_stores.h"

namespace {

class ServerBinaryTest : public testing::TestWithParam<std::string> {
protected:
    // Skipping in SetUp also keeps the test body from running, so no server is started without a
    // database to use.
    void SetUp() override
    {
        if (!stores_.Available()) GTEST_SKIP() << "TRIVEXA_TEST_POSTGRES_URL not set";
    }

    // The flags that point the binary at this test's store and content.
    std::vector<std::string> StoreArgs() const
    {
        auto s = stores_.Settings();
        std::vector<std::string> args = {
            "--data-dir",  s.data_dir,          "--store",         s.store,     "--content-dir",
            s.content_dir, "--redeem-settings", s.redeem_settings, "--threads", "2"};
        // The connection string is passed only for the postgres store; sqlite runs without the
        // flag.
        if (s.store == "postgres") args.insert(args.end(), {"--postgres", s.postgres_url});
        return args;
    }

    std::vector<std::string> ServeArgs() const
    {
        auto args = StoreArgs();
        // Port 0 lets the system pick a free port, which the tests then ask for with
        // server.port(); a fixed port could clash with another process.
        args.insert(args.end(), {"--listen", "127.0.0.1:0", "--no-access-log"});
        return args;
    }

    // Runs one admin command against the test's store and returns its output. The command words
    // come before the store flags. A wrong exit code is recorded as a failure, but the output is
    // still returned for the caller's checks.
    std::string Admin(const std::vector<std::string>& command, int expected_exit = 0)
    {
        std::vector<std::string> args = {"admin"};
        args.insert(args.end(), command.begin(), command.end());
        auto store = StoreArgs();
        args.insert(args.end(), store.begin(), store.end());
        std::string out;
        EXPECT_EQ(ServerProcess::Run(args, &out), expected_exit) << out;
        return out;
    }

    // Outlives the server objects inside a test, so a second server started with the same flags
    // finds the data of the first.
    TestStores stores_{GetParam()};
};

TEST_P(ServerBinaryTest, AnsweredPutSurvivesSigkill)
{
    const std::string record = R"({"Coin":42,"Doller":3.5})";
    {
        ServerProcess server;
        ASSERT_TRUE(server.Start(ServeArgs()));
        HttpClient client(server.port());
        ASSERT_EQ(client.Put("/players/durable.json", record).result_int(), 204);
        // SIGKILL cannot be caught, so no shutdown code runs. The record can only be there after
        // the restart if it was stored before the 204 was sent.
        server.Signal(SIGKILL);
        int status = server.Wait();
        // Confirms that the signal ended the process and that it had not exited by itself earlier.
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    ServerProcess restarted;
    ASSERT_TRUE(restarted.Start(ServeArgs()));
    HttpClient client(restarted.port());
    EXPECT_EQ(client.Get("/players/durable.json").body(), record);
}

TEST_P(ServerBinaryTest, SigtermStopsCleanly)
{
    ServerProcess server;
    ASSERT_TRUE(server.Start(ServeArgs()));
    HttpClient idle(server.port());  // an open keep-alive connection must not hold up the stop
    ASSERT_EQ(idle.Get("/healthz").result_int(), 200);
    server.Signal(SIGTERM);
    int status = server.Wait();
    // A process killed by the default action of SIGTERM would fail here; a normal exit with 0
    // shows that the server handled the signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_P(ServerBinaryTest, PutWhoseBodyArrivesAcrossSigtermIsStored)
{
    const std::string record = R"({"Coin":77,"Doller":1.5})";
    {
        ServerProcess server;
        ASSERT_TRUE(server.Start(ServeArgs()));
        HttpClient idle(server.port());
        ASSERT_EQ(idle.Get("/healthz").result_int(), 200);
        // The raw connection is needed to split the body: Content-Length announces 24 bytes, but
        // only the first 10 go out with the headers.
        RawConnection put(server.port());
        ASSERT_TRUE(put.Send("PUT /players/drained.json HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                             std::to_string(record.size()) + "\r\n\r\n" + record.substr(0, 10)));
        // Gives the server time to read the headers, so that the request is already in progress
        // when the signal comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.Signal(SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the stop is under way
        // The remaining 14 bytes arrive during the stop. The server has to keep this connection
        // open until the request is answered.
        ASSERT_TRUE(put.Send(record.substr(10)));
        std::string reply = put.ReadAll();
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 204")) << reply;
        // The client is told that the connection ends with this reply; ReadAll depends on that
        // close to return before its timeout.
        EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
        int status = server.Wait();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ServerProcess restarted;
    ASSERT_TRUE(restarted.Start(ServeArgs()));
    // The whole record must be back, which shows that both parts of the body were joined before it
    // was stored.
    EXPECT_EQ(HttpClient(restarted.port()).Get("/players/drained.json").body(), record);
}

TEST_P(ServerBinaryTest, AdminListsDecidesAndShows)
{
    {
        // The server object lives only in this block; the admin commands after it work on the
        // store without it.
        ServerProcess server;
        ASSERT_TRUE(server.Start(ServeArgs()));
        HttpClient client(server.port());
        ASSERT_EQ(client.Put("/players/dev1.json", R"({"Doller":20})").result_int(), 204);
        ASSERT_EQ(client.Put("/players/dev2.json", R"({"Doller":20})").result_int(), 204);
        // The order matters: dev1 gets request 1 and dev2 request 2, the numbers used by the
        // commands below.
        for (const char* device : {"dev1", "dev2"}) {
            auto answer = client.PostForm("/Games_and_Apps/trivexa/database.php",
                                          "mobile_no=5551234567&currency=5&payment_type=Paypal&is_indian=False"
                                          "&currency_type=Doller&android_id=" +
                                              std::string(device) + "&status=0");
            ASSERT_TRUE(answer.body().starts_with("1")) << answer.body();
        }
    }
    std::string pending = Admin({"list"});
    EXPECT_NE(pending.find("1\tpending\tdev1\t5551234567\t5 Doller\tPaypal"), std::string::npos) << pending;
    EXPECT_NE(pending.find("2\tpending\tdev2"), std::string::npos) << pending;

    EXPECT_NE(Admin({"approve", "1"}).find("request 1 approved"), std::string::npos);
    EXPECT_NE(Admin({"reject", "2"}).find("request 2 rejected"), std::string::npos);
    // A second decision on request 1 fails with exit code 1, so a decided request cannot be
    // decided again.
    Admin({"approve", "1"}, 1);  // no longer pending
    EXPECT_EQ(Admin({"list"}), "");
    std::string approved = Admin({"list", "--state", "approved"});
    EXPECT_NE(approved.find("1\tapproved\tdev1"), std::string::npos) << approved;
    EXPECT_EQ(approved.find("dev2"), std::string::npos);

    // The record and its line break are 14 characters; only they are compared, because show prints
    // more after them.
    EXPECT_EQ(Admin({"show", "dev2"}).substr(0, 14), "{\"Doller\":20}\n") << "rejected: the value is back";
    // The fields are device, entry number, change, balance after it, reason and request. The debit
    // takes 20 to 15 and the rejection brings it back to 20. Entries are numbered per device, so
    // dev1 has an entry 1 too.
    EXPECT_EQ(Admin({"ledger", "dev2"}), "dev2\t1\t-5\t15\tredeemed\t2\ndev2\t2\t5\t20\trejected\t2\n");
    // Without a device the command lists all of them; position 0 means that the output begins with
    // dev1.
    EXPECT_EQ(Admin({"ledger"}).find("dev1\t1\t-5\t15\tredeemed\t1\n"), 0u);
    std::string shown = Admin({"show", "dev1"});
    EXPECT_TRUE(shown.starts_with("{\"Doller\":15}\n")) << "approved: the debit stays\n" << shown;
    EXPECT_NE(shown.find("balance history (time, Doller, source):\n"), std::string::npos) << shown;
    // The match starts at the tab after the time, since the time differs from run to run.
    EXPECT_NE(shown.find("\t20\tsave\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\t15\tredeemed\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("decisions (request, state, time, from):\n1\tapproved\t"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\tcommand line\n"), std::string::npos) << shown;
    // An unknown but well-formed id gives 1, while an id that is not allowed counts as bad usage
    // and gives 2.
    Admin({"show", "nobody"}, 1);
    Admin({"show", "../etc"}, 2);
}

// The names become the test parameter; the postgres runs are skipped when no database URL is set.
INSTANTIATE_TEST_SUITE_P(Stores, ServerBinaryTest, testing::Values("sqlite", "postgres"), StoreName);

TEST(ServerCommandLine, HelpNamesEveryFlag)
{
    std::string out;
    EXPECT_EQ(ServerProcess::Run({"--help"}, &out), 0);
    // Besides the flags the list holds an environment variable and the admin subcommand, which the
    // help text has to name as well.
    for (const char* flag : {"--listen",
                             "--data-dir",
                             "--content-dir",
                             "--store",
                             "--postgres",
                             "--config",
                             "--threads",
                             "--document-base",
                             "--geo-base",
                             "--geo-country",
                             "--redeem-settings",
                             "--redeem-limit",
                             "--redeem-window",
                             "--no-access-log",
                             "--log-level",
                             "--version",
                             "--max-connections",
                             "--drain-seconds",
                             "TRIVEXA_DOCUMENT_SECRET",
                             "admin"})
        EXPECT_NE(out.find(flag), std::string::npos) << flag;
}

TEST(ServerCommandLine, VersionNamesTheProgramAndItsVersion)
{
    std::string out;
    EXPECT_EQ(ServerProcess::Run({"--version"}, &out), 0);
    // rfind with position 0 matches only at the very start, so this checks a prefix and leaves the
    // rest of the version open.
    EXPECT_EQ(out.rfind("trivexa-server 0.", 0), 0u) << out;
}

// 2 for bad usage, 1 for a failure at run time: never CLI11's own codes.
TEST(ServerCommandLine, BadSettingsFailWithTheDocumentedCodes)
{
    struct Case {
        std::vector<std::string> args;
        int exit_code;
    };
    // A valid settings file, so that the unknown store is the only thing wrong in its case. The
    // macro must expand to a string literal for the two parts to join.
    const std::string redeem = TRIVEXA_SERVER_FIXTURES "/redeem_settings.json";
    // The last two cases pass the command line checks and fail only when the server starts, hence
    // 1. They listen on port 0, so a port in use cannot be the cause.
    for (const Case& c :
         std::vector<Case>{{{"--listen", "nonsense"}, 2},
                           {{"--no-such-flag"}, 2},
                           {{"--threads", "many"}, 2},
                           {{"--log-level", "loud"}, 2},
                           {{"--config", "/no/such/settings.toml"}, 2},
                           {{"admin", "frobnicate"}, 2},
                           {{"--store", "mongo", "--redeem-settings", redeem, "--listen", "127.0.0.1:0"}, 1},
                           {{"--redeem-settings", "/no/such/file.json", "--listen", "127.0.0.1:0"}, 1}}) {
        std::string out;
        EXPECT_EQ(ServerProcess::Run(c.args, &out), c.exit_code) << c.args.front() << ": " << out;
    }
}

}  // namespace
