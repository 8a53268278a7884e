#pragma once

#include <cstdint>
#include <string>

namespace trivexa::server {

// One change of a player's `Doller`, as the balance history keeps it.
struct BalanceChange {
    // Where the new balance came from.
    static constexpr const char* kSave = "save";              // a save of the game
    static constexpr const char* kRedemption = "redemption";  // the server took a request's value
    static constexpr const char* kRefund = "refund";          // the server gave a rejected request's value back

    std::int64_t at = 0;  // unix seconds
    double doller = 0;    // the balance after the change
    std::string source;
};

} // namespace trivexa::server
