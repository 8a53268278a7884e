#pragma once

#include <string_view>

namespace trivexa::server {

// A device id as it may key a document: letters, digits, '-' and '_', 1 to 128 characters.
bool IsValidDocumentId(std::string_view id);

}  // namespace trivexa::server
