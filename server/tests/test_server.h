#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "http_client.h"
#include "server_instance.h"
#include "test_stores.h"

// A real server on a loopback port, once per store kind, with a client connected to it.
class ServerTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;
    // Restarts the server with changed settings.
    void Restart(const std::function<void(trivexa::server::ServerSettings&)>& change);

    // A valid player record whose balance is `doller`.
    static std::string Record(float doller, int coin = 0);

    TestStores stores_{GetParam()};
    trivexa::server::ServerSettings settings_;
    trivexa::server::ServerInstance server_;
    std::unique_ptr<HttpClient> client_;
};
