#pragma once

#include <cstdint>
#include <string>

namespace trivexa::server {

// One change the server made to a device's stored money balance. Entries are numbered from 1
// per device and never change once written.
struct LedgerEntry {
    std::int64_t entry = 0;
    std::string android_id;
    std::int64_t amount = 0;         // added to the balance; a debit is negative
    double balance = 0;              // the stored balance right after
    std::int64_t redemption_id = 0;  // the gift-card request it belongs to
    std::string reason;              // "redeemed" or "rejected"
    std::int64_t created_at = 0;     // unix seconds
};

// Where a writer's copy of a record stands against the device's ledger.
struct LedgerCatchUp {
    std::int64_t last_entry = 0;  // the device's last entry (0: none yet)
    std::int64_t added = 0;       // the amounts of the entries the copy lacked
};

}  // namespace trivexa::server
