/*
 * Writes one error line for a failed store call, with the request's path cut at the first `?`, or
 * whole without one.
 */
#include "routes/store_error_log.h"

#include <string>

#include "log/server_log.h"

namespace trivexa::server {

void StoreErrorLog::Write(const Request& request, const Status& status)
{
    std::string_view target = request.target();
    std::string what = std::string(request.method_string()) + " " + std::string(target.substr(0, target.find('?')));
    ServerLog::Error("store error: " + what + ": " + status.ToString());
}

}  // namespace trivexa::server
