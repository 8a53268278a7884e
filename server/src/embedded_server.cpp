/*
 * Runs the server inside the calling program, reachable on the loopback address. Start translates
 * the caller's options into ServerSettings and leaves the rest at their defaults, so documents
 * need no secret and the operator console is off.
 */
#include "trivexa/embedded_server.h"

#include "server_instance.h"

namespace trivexa {

class EmbeddedServer::Impl {
public:
    server::ServerInstance instance;
    // 0 while no server runs; BaseUrl then returns an empty string.
    std::uint16_t port = 0;
};

EmbeddedServer::EmbeddedServer() : impl_(std::make_unique<Impl>()) {}
EmbeddedServer::~EmbeddedServer() { Stop(); }

std::uint16_t EmbeddedServer::Start(const Options& options, std::string& error)
{
    // Makes a second Start a restart, and clears the port so a failed start leaves 0.
    Stop();
    server::ServerSettings settings;
    settings.listen_host = "127.0.0.1";
    settings.listen_port = options.port;
    settings.data_dir = options.data_dir;
    settings.content_dir = options.content_dir;
    settings.redeem_settings = options.redeem_settings;
    settings.geo_country = options.geo_country;
    settings.geo_country_code = options.geo_country_code;
    settings.threads = options.threads;
    settings.picture_cache_bytes = options.picture_cache_bytes;
    settings.access_log = false;  // the game has its own log
    server::Status status = impl_->instance.Start(settings);
    if (!status.ok()) {
        error = status.ToString();
        return 0;
    }
    // Asked of the instance because a requested port of 0 picks a free one.
    impl_->port = impl_->instance.port();
    return impl_->port;
}

std::string EmbeddedServer::BaseUrl() const
{
    return impl_->port == 0 ? std::string() : "http://127.0.0.1:" + std::to_string(impl_->port);
}

void EmbeddedServer::Stop()
{
    impl_->instance.Stop();
    impl_->port = 0;
}

}  // namespace trivexa
