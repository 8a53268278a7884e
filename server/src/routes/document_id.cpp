/*
 * Compares characters with explicit ASCII ranges, so the process locale has no say in which ids
 * pass.
 */
#include "routes/document_id.h"

#include <algorithm>

namespace trivexa::server {

bool IsValidDocumentId(std::string_view id)
{
    if (id.empty() || id.size() > 128) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace trivexa::server
