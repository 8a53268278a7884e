/*
 * Builds the surroundings one test server needs and removes them afterwards. The constructor makes
 * a temporary folder with a copy of the fixture content and, for PostgreSQL, creates a schema and
 * a URL that leads into it. Stores opened here and servers started from the settings therefore
 * reach the same data.
 */
#include "test_stores.h"

#include <libpq-fe.h>

#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <random>

#include "store/store_factory.h"

namespace fs = std::filesystem;

namespace {

std::string UniqueName()
{
    // Process id, counter and random number keep parallel runs apart, as in "t4120_0_53817". The
    // leading letter lets the name stand unquoted in SQL.
    static std::atomic<int> counter = 0;
    return "t" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(std::random_device{}() % 100000);
}

void RunSql(const std::string& url, const std::string& sql)
{
    PGconn* conn = PQconnectdb(url.c_str());
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PGresult* result = PQexec(conn, sql.c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(conn);
}

}  // namespace

TestStores::TestStores(const std::string& kind)
{
    dir_ = fs::temp_directory_path() / ("trivexa-server-" + UniqueName());
    fs::create_directories(dir_);
    fs::copy(fs::path(TRIVEXA_SERVER_FIXTURES) / "content", dir_ / "content", fs::copy_options::recursive);

    settings_.listen_host = "127.0.0.1";
    settings_.listen_port = 0;
    settings_.data_dir = (dir_ / "data").string();
    settings_.content_dir = (dir_ / "content").string();
    settings_.redeem_settings = (fs::path(TRIVEXA_SERVER_FIXTURES) / "redeem_settings.json").string();
    settings_.threads = 2;
    settings_.access_log = false;
    settings_.store = kind;

    if (kind == "postgres") {
        const char* url = std::getenv("TRIVEXA_TEST_POSTGRES_URL");
        if (url == nullptr || *url == '\0') {
            // The schema name is still empty here, so the destructor runs no SQL and only removes
            // the folder.
            available_ = false;
            return;
        }
        admin_url_ = url;
        schema_ = UniqueName();
        RunSql(admin_url_, "CREATE SCHEMA " + schema_);
        // A URL without a query gets "?options=...", one ending in "?sslmode=disable" gets
        // "&options=...". The %3D is an encoded "=", so unqualified table names resolve inside the
        // new schema on each connection.
        std::string separator = admin_url_.find('?') == std::string::npos ? "?" : "&";
        settings_.postgres_url = admin_url_ + separator + "options=-csearch_path%3D" + schema_;
    }
}

TestStores::~TestStores()
{
    if (!schema_.empty()) RunSql(admin_url_, "DROP SCHEMA " + schema_ + " CASCADE");
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::unique_ptr<trivexa::server::Store> TestStores::OpenStore() const
{
    std::unique_ptr<trivexa::server::Store> store;
    auto status = trivexa::server::StoreFactory::Open(settings_, &store);
    EXPECT_TRUE(status.ok()) << status.ToString();
    return store;
}
