/*
 * Breaks the store under a running server and checks that it reports the failure, stays alive and
 * recovers without a restart. For SQLite the database file is made read-only and then writable
 * again; for PostgreSQL the server's own connections are terminated from a second one. The
 * readiness route shows the state of the store, while the health route answers as long as the
 * process does.
 */
#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "test_server.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// Modes do not stop root: a test run as root writes as nobody meanwhile, owning the data folder.
class WritesAsNobodyWhenRoot {
public:
    explicit WritesAsNobodyWhenRoot(const fs::path& data_dir) : root_(geteuid() == 0)
    {
        if (!root_) return;
        // The iterator does not visit the folder itself, which is changed separately below. Both
        // must come before seteuid, as only root may give files away.
        for (const auto& entry : fs::recursive_directory_iterator(data_dir))
            EXPECT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(chown(data_dir.c_str(), kNobody, kNobody), 0);
        EXPECT_EQ(seteuid(kNobody), 0);
    }
    ~WritesAsNobodyWhenRoot()
    {
        if (root_) {
            // Only the effective user was changed, so the process may still go back to root.
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool root_;
};

TEST(StoreRecovery, ReadOnlyDatabaseFileRecoversOnceWritable)
{
    TestStores stores("sqlite");
    auto settings = stores.Settings();
    fs::path database = fs::path(settings.data_dir) / "trivexa.sqlite3";
    ASSERT_TRUE(stores.OpenStore()->Put("dev", R"({"Coin":1})").ok());  // closed again: no WAL left
    // Declared before the server and after `stores`: the server is stopped while still running as
    // nobody, and `stores` is torn down as root again.
    WritesAsNobodyWhenRoot as_owner(settings.data_dir);
    fs::permissions(database, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    trivexa::server::ServerInstance server;
    auto started = server.Start(settings);
    ASSERT_TRUE(started.ok()) << started.ToString();
    HttpClient client(server.port());
    EXPECT_EQ(client.Put("/players/dev.json", R"({"Coin":2})").result_int(), 500);
    EXPECT_EQ(client.Get("/players/dev.json").body(), R"({"Coin":1})") << "reads go on";
    auto not_ready = client.Get("/readyz");
    EXPECT_EQ(not_ready.result_int(), 503);
    EXPECT_NE(not_ready.body().find("cannot write: "), std::string::npos) << not_ready.body();
    EXPECT_NE(not_ready.body().find("read"), std::string::npos) << "names the reason: " << not_ready.body();
    EXPECT_EQ(client.Get("/healthz").result_int(), 200) << "alive all the same";

    // The server is not restarted, so the next write has to succeed through the store it already
    // has.
    fs::permissions(database, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(client.Put("/players/dev.json", R"({"Coin":3})").result_int(), 204);
    EXPECT_EQ(client.Get("/players/dev.json").body(), R"({"Coin":3})");
    EXPECT_EQ(client.Get("/readyz").result_int(), 200);
}

// Every connection of the server's pool is cut, as when PostgreSQL restarts.
TEST(StoreRecovery, PostgresConnectionsCutMakeItUnreadyUntilReconnected)
{
    TestStores stores("postgres");
    if (!stores.Available()) GTEST_SKIP() << "TRIVEXA_TEST_POSTGRES_URL not set";
    auto settings = stores.Settings();
    // The pid makes the name this run's own, so only connections of this server are cut. Appending
    // with "&" relies on the URL already having a query part.
    const std::string name = "readiness_" + std::to_string(getpid());
    settings.postgres_url += "&application_name=" + name;
    trivexa::server::ServerInstance server;
    ASSERT_TRUE(server.Start(settings).ok());
    HttpClient client(server.port());
    // Shows the pool working first, so the 503 below can only come from the cut.
    ASSERT_EQ(client.Get("/readyz").result_int(), 200);

    PGconn* admin = PQconnectdb(std::getenv("TRIVEXA_TEST_POSTGRES_URL"));
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK);
    const char* params[] = {name.c_str()};
    PQclear(PQexecParams(admin, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1", 1,
                         nullptr, params, nullptr, nullptr, 0));
    PQfinish(admin);

    // The first check meets the dead connection and reports it; the second already finds a working
    // one.
    auto cut = client.Get("/readyz");
    EXPECT_EQ(cut.result_int(), 503);
    // Longer than the bare prefix and newline, so some reason must stand between them.
    EXPECT_GT(cut.body().size(), std::string("not ready: cannot read: \n").size())
        << "names the reason: " << cut.body();
    EXPECT_EQ(client.Get("/readyz").result_int(), 200);
    EXPECT_EQ(client.Put("/players/dev.json", R"({"Coin":3})").result_int(), 204);
}

}  // namespace
