#pragma once

#include <string>
#include <string_view>

namespace trivexa::server {

// Decodes %XX escapes, and '+' as a space when `plus_is_space` (form bodies).
// False on a broken escape.
bool PercentDecode(std::string_view text, std::string* out, bool plus_is_space = false);

}  // namespace trivexa::server
