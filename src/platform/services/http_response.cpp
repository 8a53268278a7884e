/*
 * Finds a header by scanning the lines in order; a name that is absent gives nullopt, not "".
 */
#include "platform/services/http_response.h"

#include <strings.h>

namespace services {

std::optional<std::string> HttpResponse::Header(const std::string& name) const
{
    for (const auto& [field, value] : headers) {
        if (strcasecmp(field.c_str(), name.c_str()) == 0) return value;
    }
    return std::nullopt;
}

}  // namespace services
