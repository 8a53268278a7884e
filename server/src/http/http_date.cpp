/*
 * Converts between time_t and the date text of HTTP headers, in UTC both ways.
 */
#include "http/http_date.h"

#include <iomanip>
#include <sstream>

namespace trivexa::server {

std::string FormatHttpDate(std::time_t time)
{
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

std::optional<std::time_t> ParseHttpDate(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    std::tm utc{};
    std::istringstream in{std::string(text)};
    // English day and month names, whatever the global locale.
    in.imbue(std::locale::classic());
    in >> std::get_time(&utc, "%a, %d %b %Y %H:%M:%S GMT");
    if (in.fail()) return std::nullopt;
    // mktime would read the fields as local time.
    return timegm(&utc);
}

}  // namespace trivexa::server
