#pragma once

#include <cstdint>
#include <string>

namespace trivexa::server {

// One gift-card request in the ledger. States follow the form's `status` field: 0 is pending.
struct Redemption {
    enum State : int { kPending = 0, kApproved = 1, kRejected = 2 };

    std::int64_t id = 0;
    std::string android_id;
    std::string mobile_no;
    int currency = 0;
    std::string payment_type;
    bool is_indian = false;
    std::string currency_type;
    int state = kPending;
    std::int64_t created_at = 0;    // unix seconds
    std::int64_t decided_at = 0;    // unix seconds of the approval or rejection; 0 while pending
    std::int64_t ledger_entry = 0;  // the debit of its value in the device's money ledger
};

const char* StateName(int state);

}  // namespace trivexa::server
