#pragma once

namespace trivexa::server {

// The start of every listing of requests, for both stores: a `Redemption`'s fields in its order,
// then the time of its decision (0 while pending). A WHERE and an ORDER BY follow.
inline constexpr const char* kRedemptionColumns =
    "SELECT id, android_id, mobile_no, currency, payment_type, is_indian, currency_type, state, created_at, "
    "COALESCE((SELECT MAX(at) FROM redemption_audit WHERE redemption_id = redemptions.id), 0) "
    "FROM redemptions ";

}  // namespace trivexa::server
