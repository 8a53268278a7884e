/*
 * Checks how a server in its own process copes when connections run short, once for want of
 * descriptors and once at its connection cap. Each test lowers this process's descriptor limit
 * just around Start, so that the server inherits it, then opens more connections than the server
 * can hold. After those are dropped, a health request on a new connection has to get 200, which
 * shows that the server recovered. The limit must be restored before the connections are opened,
 * since this process needs descriptors for its own ends of them.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "raw_connection.h"
#include "server_process.h"
#include "test_stores.h"

namespace {

// The server started meanwhile inherits this descriptor limit; this process gets its own back.
class LoweredDescriptorLimit {
public:
    explicit LoweredDescriptorLimit(rlim_t descriptors)
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        // Only the soft limit moves. The hard limit stays as saved, so the destructor can raise
        // the soft one again without privileges.
        lowered.rlim_cur = descriptors;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~LoweredDescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

std::vector<std::string> ServeArgs(const TestStores& stores)
{
    auto s = stores.Settings();
    return {"--data-dir", s.data_dir, "--content-dir", s.content_dir, "--redeem-settings", s.redeem_settings,
            "--threads",  "2",        "--listen",      "127.0.0.1:0", "--no-access-log"};
}

TEST(ConnectionLimits, AcceptingGoesOnAfterTheDescriptorsRanOut)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers' own checks need descriptors: with none left they report errors that are not";
#endif
    TestStores stores("sqlite");
    ServerProcess server;
    {
        LoweredDescriptorLimit limit(64);
        auto args = ServeArgs(stores);
        args.insert(args.end(), {"--max-connections", "1000"});  // the cap would keep it from running out
        ASSERT_TRUE(server.Start(args));
    }
    {
        std::vector<std::unique_ptr<RawConnection>> idle;
        // 150 connections against 64 descriptors: at least 86 of them can't be held by the server
        // at the same time.
        for (int i = 0; i < 150; ++i) idle.push_back(std::make_unique<RawConnection>(server.port()));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the server takes what it can
    }
    EXPECT_TRUE(HealthOnNewConnection(server.port()).starts_with("HTTP/1.1 200")) << "the server accepts again";
    EXPECT_TRUE(HealthOnNewConnection(server.port()).starts_with("HTTP/1.1 200"));
}

TEST(ConnectionLimits, BeyondTheDefaultCapNewConnectionsGet503)
{
    TestStores stores("sqlite");
    ServerProcess server;
    {
        LoweredDescriptorLimit limit(128);  // a cap of 64 by default
        ASSERT_TRUE(server.Start(ServeArgs(stores)));
    }
    // 80 connections against a cap of 64 leave 16 to be turned away.
    constexpr int kConnections = 80, kCap = 64;
    std::vector<std::unique_ptr<RawConnection>> open;
    std::vector<pollfd> connections;
    for (int i = 0; i < kConnections; ++i) {
        open.push_back(std::make_unique<RawConnection>(server.port()));
        connections.push_back({open.back()->fd(), POLLIN, 0});
    }
    int turned_away = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (turned_away < kConnections - kCap && std::chrono::steady_clock::now() < deadline) {
        poll(connections.data(), connections.size(), 100);
        for (auto& c : connections) {
            if (!(c.revents & POLLIN) || c.events == 0) continue;
            // Both vectors were filled in step, so the position in the poll list is also the
            // position in open.
            std::string reply = open[static_cast<size_t>(&c - connections.data())]->ReadAll();
            EXPECT_TRUE(reply.starts_with("HTTP/1.1 503")) << reply;
            EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
            // Marks the connection as counted. poll can still report a hangup for it, which the
            // check above passes over.
            c.events = 0;
            ++turned_away;
        }
    }
    EXPECT_EQ(turned_away, kConnections - kCap);
    open.clear();

    std::string reply;
    // At most 50 tries with 20 ms between them, so about a second of waiting before the test gives
    // up.
    for (int attempt = 0; attempt < 50 && !reply.starts_with("HTTP/1.1 200"); ++attempt) {
        reply = HealthOnNewConnection(server.port());  // the closed ones may not all be gone yet
        if (!reply.starts_with("HTTP/1.1 200")) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
}

}  // namespace
