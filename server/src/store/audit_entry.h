#pragma once

#include <cstdint>
#include <string>

namespace trivexa::server {

// One operator decision on a redemption request: what, when and from where.
struct AuditEntry {
    // The address of decisions taken with `trivexa-server admin`.
    static constexpr const char* kCommandLine = "command line";

    std::int64_t redemption_id = 0;
    std::int64_t at = 0;  // unix seconds
    int state = 0;        // the state decided: approved or rejected
    std::string address;  // the client address, or kCommandLine
};

}  // namespace trivexa::server
