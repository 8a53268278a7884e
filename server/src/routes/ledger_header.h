#pragma once

#include <cstdint>
#include <optional>

#include "http/http_types.h"
#include "store/ledger_entry.h"

namespace trivexa::server {

// The money-ledger headers of a document or redemption exchange (see data/record/ledger_headers.h).
class LedgerHeader {
public:
    // The entry the request says its record holds: nothing when the header is absent, false
    // when it is not a whole number of at least 0.
    static bool Read(const Request& request, std::optional<std::int64_t>* seen);
    // Tells the device's last entry and what the server added to the sent record.
    static void Write(const LedgerCatchUp& catch_up, Response* response);
};

}  // namespace trivexa::server
