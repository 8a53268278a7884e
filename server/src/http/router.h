#pragma once

#include <functional>
#include <string>

#include "admin/earning_limits.h"
#include "config/server_settings.h"
#include "http/http_types.h"
#include "http/metrics.h"
#include "redemption/gift_card_values.h"
#include "routes/admin_route.h"
#include "routes/document_route.h"
#include "routes/geo_route.h"
#include "routes/picture_route.h"
#include "routes/redemption_route.h"
#include "store/store.h"
#include "store/store_executor.h"

namespace trivexa::server {

// Picks the route for a request path and answers it. Safe to call from many threads.
class Router {
public:
    using Responder = std::function<void(Answer)>;

    Router(const ServerSettings& settings, Store& store, StoreExecutor& executor, GiftCardValues gift_cards,
           EarningLimits limits);

    // `remote` is the client's address; `route` receives the route's name for the metrics before
    // `respond` is called. Routes that need no store answer at once, on the calling thread; the
    // others answer from a store thread, so `request` must outlive the call of `respond`.
    void Handle(const Request& request, std::string_view remote, std::string* route, Responder respond);
    Metrics& metrics() { return metrics_; }

private:
    // Runs `answer` on a store thread and passes its response on.
    void OnStoreThread(std::function<Response()> answer, Responder respond);
    Response ReadinessPage(const Request& request);
    Response MetricsPage(const Request& request);

    std::string document_base_;
    std::string geo_path_;
    Store& store_;
    StoreExecutor& executor_;
    DocumentRoute documents_;
    PictureRoute pictures_;
    RedemptionRoute redemptions_;
    GeoRoute geo_;
    AdminRoute admin_;
    Metrics metrics_;
};

}  // namespace trivexa::server
