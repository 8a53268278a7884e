#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace trivexa::server {

// IMF-fixdate, the form of Last-Modified and If-Modified-Since: "Sun, 06 Nov 1994 08:49:37 GMT".
std::string FormatHttpDate(std::time_t time);
std::optional<std::time_t> ParseHttpDate(std::string_view text);

}  // namespace trivexa::server
