#include "server_instance.h"

#include "store/store_factory.h"

namespace trivexa::server {

ServerInstance::~ServerInstance() { Stop(); }

Status ServerInstance::Start(const ServerSettings& settings)
{
    RedeemEntity redeem_settings;
    std::string error;
    if (!GiftCardValues::ReadSettings(settings.redeem_settings, &redeem_settings, error))
        return Status::InvalidArgument(error);
    Status status = StoreFactory::Open(settings, &store_);
    if (!status.ok()) return status;
    executor_ = std::make_unique<StoreExecutor>(settings.ThreadCount());
    router_ = std::make_unique<Router>(settings, *store_, *executor_, GiftCardValues::FromSettings(redeem_settings),
                                       EarningLimits(redeem_settings));
    http_ = std::make_unique<HttpServer>(*router_, AccessLog(settings.access_log), settings);
    status = http_->Start(settings.listen_host, settings.listen_port);
    if (!status.ok()) Stop();
    return status;
}

// The IO loops go last: answers that store threads post after the drain are dropped with them.
void ServerInstance::Stop()
{
    if (http_) http_->Stop();
    executor_.reset();
    store_.reset();  // commits and answers the writes still queued
    router_.reset();
    http_.reset();
}

}  // namespace trivexa::server
