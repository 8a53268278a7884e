#pragma once

#include <cstdint>
#include <string>

namespace trivexa::server {

// One change of a player's `Doller`, as the balance history keeps it.
struct BalanceChange {
    // Where the new balance came from: a save of the game, or the server's own ledger entries
    // (named as the ledger names them).
    static constexpr const char* kSave = "save";
    static constexpr const char* kRedeemed = "redeemed";  // a request's value taken off
    static constexpr const char* kRejected = "rejected";  // a rejected request's value given back

    std::int64_t at = 0;  // unix seconds
    double doller = 0;    // the balance after the change
    std::string source;
};

}  // namespace trivexa::server
