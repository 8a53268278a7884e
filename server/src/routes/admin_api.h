#pragma once

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

#include "admin/redemption_hints.h"
#include "http/http_types.h"
#include "store/store.h"

namespace trivexa::server {

// The console's JSON API below /admin/api/, for a caller already let in:
//   GET  redemptions?state=pending|approved|rejected|all
//   POST redemptions/<id>/approve, redemptions/<id>/reject
//   GET  players/<device>
class AdminApi {
public:
    AdminApi(Store& store, RedemptionHints hints) : store_(store), hints_(std::move(hints)) {}

    // `path` is below /admin/api/, query included; `remote` is recorded with every decision.
    Response Handle(const Request& request, std::string_view path, std::string_view remote);

private:
    Response ListRedemptions(const Request& request, std::string_view query);
    Response Decide(const Request& request, std::string_view id_text, std::string_view action, std::string_view remote);
    Response Player(const Request& request, std::string_view device);

    // A request as the API shows it, with the device's balance now and the hints.
    Status Describe(const Redemption& request, const std::vector<Redemption>& ledger, nlohmann::json* out);

    Store& store_;
    RedemptionHints hints_;
};

}  // namespace trivexa::server
