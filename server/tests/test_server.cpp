/*
 * Gives each parameterised test its own running server and a client on that server's port;
 * starting and restarting share one path.
 */
#include "test_server.h"

#include "data/record/record_json.h"

void ServerTest::SetUp()
{
    if (!stores_.Available()) GTEST_SKIP() << "TRIVEXA_TEST_POSTGRES_URL not set";
    Restart([](trivexa::server::ServerSettings&) {});
}

void ServerTest::TearDown()
{
    client_.reset();
    server_.Stop();
}

void ServerTest::Restart(const std::function<void(trivexa::server::ServerSettings&)>& change)
{
    client_.reset();
    server_.Stop();
    // Settings begin again from the store's own, so changes from an earlier restart don't pile up,
    // while the data folder stays the same.
    settings_ = stores_.Settings();
    change(settings_);
    auto status = server_.Start(settings_);
    ASSERT_TRUE(status.ok()) << status.ToString();
    client_ = std::make_unique<HttpClient>(server_.port());
}

std::string ServerTest::Record(float doller, int coin)
{
    DBEntity record;
    record.Doller = doller;
    record.Coin = coin;
    record.TotleCategory = 15;
    record.LevelQuestion = std::vector<int>{5};
    return RecordJson::Write(record);
}
