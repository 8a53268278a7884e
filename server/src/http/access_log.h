#pragma once

#include <string_view>

namespace trivexa::server {

// One line per request on stdout. Only the path is written: no query string, no headers,
// no body, so secrets and phone numbers never reach the log.
class AccessLog {
public:
    explicit AccessLog(bool enabled) : enabled_(enabled) {}

    void Write(std::string_view remote, std::string_view method, std::string_view target, unsigned status,
               std::size_t body_bytes, double seconds) const;

private:
    bool enabled_;
};

}  // namespace trivexa::server
