#include "server_instance.h"

#include "store/store_factory.h"

namespace trivexa::server {

ServerInstance::~ServerInstance() { Stop(); }

Status ServerInstance::Start(const ServerSettings& settings) {
    GiftCardValues gift_cards;
    std::string error;
    if (!GiftCardValues::Load(settings.redeem_settings, &gift_cards, error)) return Status::InvalidArgument(error);
    Status status = StoreFactory::Open(settings, &store_);
    if (!status.ok()) return status;
    router_ = std::make_unique<Router>(settings, *store_, std::move(gift_cards));
    http_ = std::make_unique<HttpServer>(*router_, AccessLog(settings.access_log), settings.threads);
    status = http_->Start(settings.listen_host, settings.listen_port);
    if (!status.ok()) Stop();
    return status;
}

void ServerInstance::Stop() {
    if (http_) http_->Stop();
    http_.reset();
    router_.reset();
    store_.reset();
}

} // namespace trivexa::server
