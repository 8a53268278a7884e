#pragma once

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

namespace trivexa::server {

// Picks the route for a request path and answers it. Safe to call from many threads.
class Router {
public:
    Router(const ServerSettings& settings, Store& store, GiftCardValues gift_cards, EarningLimits limits);

    // `remote` is the client's address; `route` receives the route's name for the metrics.
    Response Handle(const Request& request, std::string_view remote, std::string* route);
    Metrics& metrics() { return metrics_; }

private:
    Response MetricsPage(const Request& request);

    std::string document_base_;
    std::string geo_path_;
    Store& store_;
    DocumentRoute documents_;
    PictureRoute pictures_;
    RedemptionRoute redemptions_;
    GeoRoute geo_;
    AdminRoute admin_;
    Metrics metrics_;
};

} // namespace trivexa::server
