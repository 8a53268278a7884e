/*
 * Serves everything below /admin/: paths under api/ go through the login throttle and the bearer
 * token to the JSON API, and other paths go to the console's files. Both kinds of answer leave
 * with the same security headers. When no token is required by the settings object, the whole
 * console answers 404.
 */
#include "routes/admin_route.h"

namespace trivexa::server {

namespace {

constexpr std::string_view kPrefix = "/admin/";
constexpr std::string_view kApi = "api/";

void SecurityHeaders(Response& response)
{
    response.set("Content-Security-Policy", "default-src 'self'");
    response.set("X-Frame-Options", "DENY");
    response.set("Referrer-Policy", "no-referrer");
    response.set("X-Content-Type-Options", "nosniff");
}

}  // namespace

Response AdminRoute::Handle(const Request& request, std::string_view target, std::string_view remote)
{
    if (!token_.Required()) return TextResponse(request, http::status::not_found, "not found\n");
    // Needs a target that begins with kPrefix: the length is cut off unchecked, and substr throws
    // when the target is shorter.
    std::string_view path = target.substr(kPrefix.size());
    Response response = path.starts_with(kApi) ? Api(request, path.substr(kApi.size()), remote)
                                               : files_.Handle(request, path.substr(0, path.find('?')));
    SecurityHeaders(response);
    return response;
}

Response AdminRoute::Api(const Request& request, std::string_view path, std::string_view remote)
{
    std::string address(remote);
    auto now = LoginThrottle::Clock::now();
    // Checked before the token, so an address that must wait gets 429 even with the right token,
    // and its guess is never tested.
    if (int wait = throttle_.WaitSeconds(address, now); wait > 0) {
        Response response = TextResponse(request, http::status::too_many_requests, "too many failed logins\n");
        response.set(http::field::retry_after, std::to_string(wait));
        return response;
    }
    if (!token_.Admits(request[http::field::authorization])) {
        // Uses the same clock reading as the check above, so one request counts at one moment.
        throttle_.Failed(address, now);
        Response response = TextResponse(request, http::status::unauthorized, "unauthorized\n");
        response.set(http::field::www_authenticate, "Bearer");
        return response;
    }
    // Reported on every admitted call, not just the first, as each request carries its token anew.
    throttle_.Succeeded(address);
    return api_.Handle(request, path, remote);
}

}  // namespace trivexa::server
