#pragma once

#include <memory>

#include "config/server_settings.h"
#include "http/http_server.h"
#include "http/router.h"
#include "store/store.h"
#include "store/store_executor.h"

namespace trivexa::server {

// A running server: the store, the routes and the HTTP listener, started and stopped together.
class ServerInstance {
public:
    ~ServerInstance();

    Status Start(const ServerSettings& settings);
    std::uint16_t port() const { return http_ ? http_->port() : 0; }
    // Requests in flight finish first; then the store closes.
    void Stop();

private:
    std::unique_ptr<HttpServer> http_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<StoreExecutor> executor_;
    std::unique_ptr<Router> router_;
};

}  // namespace trivexa::server
