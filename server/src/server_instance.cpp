#include "server_instance.h"

#include <thread>

#include "store/store_factory.h"

namespace trivexa::server {

ServerInstance::~ServerInstance() { Stop(); }

Status ServerInstance::Start(const ServerSettings& settings) {
    GiftCardValues gift_cards;
    std::string error;
    if (!GiftCardValues::Load(settings.redeem_settings, &gift_cards, error)) return Status::InvalidArgument(error);
    Status status = StoreFactory::Open(settings, &store_);
    if (!status.ok()) return status;
    // As many store threads as PostgreSQL connections, so no store thread waits for one.
    int threads = settings.threads > 0 ? settings.threads
                                       : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    executor_ = std::make_unique<StoreExecutor>(threads);
    router_ = std::make_unique<Router>(settings, *store_, *executor_, std::move(gift_cards));
    http_ = std::make_unique<HttpServer>(*router_, AccessLog(settings.access_log), settings);
    status = http_->Start(settings.listen_host, settings.listen_port);
    if (!status.ok()) Stop();
    return status;
}

// The IO loops go last: answers that store threads post after the drain are dropped with them.
void ServerInstance::Stop() {
    if (http_) http_->Stop();
    executor_.reset();
    store_.reset();  // commits and answers the writes still queued
    router_.reset();
    http_.reset();
}

} // namespace trivexa::server
