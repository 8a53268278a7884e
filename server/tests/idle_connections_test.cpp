#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "raw_connection.h"
#include "test_server.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kIdleTimeout = 500ms;

class IdleConnectionsTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        if (!IsSkipped()) Restart([](trivexa::server::ServerSettings& s) { s.idle_timeout = kIdleTimeout; });
    }
};

// However a client stalls, the server closes the connection once the timeout has passed since
// the request began, even while bytes still trickle in.
TEST_P(IdleConnectionsTest, StalledConnectionsAreClosed)
{
    struct Stall {
        std::string name;
        std::vector<std::string> pieces;  // sent 100 ms apart
    };
    std::vector<std::string> trickle;
    for (char c : std::string("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n")) trickle.emplace_back(1, c);
    const std::vector<Stall> stalls = {
        {"nothing sent", {}},
        {"half a header", {"GET /healthz HTTP/1.1\r\nHo"}},
        {"a header a byte at a time", trickle},
        {"half a body", {"PUT /players/idle.json HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"Co"}},
        {"silent after an answer", {"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n"}},
    };
    for (const Stall& stall : stalls) {
        RawConnection connection(server_.port());
        for (const std::string& piece : stall.pieces) {
            if (!connection.Send(piece)) break;  // closed already
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_TRUE(connection.ClosedByServer()) << stall.name;
    }
}

// The deadline moves on with each request: a connection that keeps asking stays open for many
// times the timeout.
TEST_P(IdleConnectionsTest, AConnectionThatKeepsAskingStaysOpen)
{
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(client_->Get("/healthz").result_int(), 200) << "request " << i;
        std::this_thread::sleep_for(kIdleTimeout / 3);
    }
}

// The connection is the same whatever the store.
INSTANTIATE_TEST_SUITE_P(Stores, IdleConnectionsTest, testing::Values("sqlite"), StoreName);

}  // namespace
