#pragma once

#include <optional>

#include "http/http_types.h"
#include "redemption/gift_card_values.h"
#include "store/store.h"

namespace trivexa::server {

// POST of a redemption form. The body starts with 1 when the request went into the ledger as
// pending, with 0 and a short reason otherwise.
class RedemptionRoute {
public:
    RedemptionRoute(Store& store, GiftCardValues gift_cards, int max_per_window, std::int64_t window_seconds);

    Response Handle(const Request& request);

private:
    // The "1" answer, with the ledger headers that tell the game what to take off its copy.
    Response Accepted(const Request& request, const Redemption& redemption, std::optional<std::int64_t> seen);

    Store& store_;
    GiftCardValues gift_cards_;
    RedemptionRules rules_;
};

}  // namespace trivexa::server
