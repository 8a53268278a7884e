#pragma once

#include <string_view>

#include "admin/login_throttle.h"
#include "routes/admin_api.h"
#include "routes/console_files.h"
#include "routes/shared_secret.h"

namespace trivexa::server {

// Everything below /admin/: the console's files and its API. Without a token all of it is 404,
// as if it were not there; with one, the API wants "Authorization: Bearer <token>" and slows
// down an address that keeps guessing. Every answer carries the console's security headers.
class AdminRoute {
public:
    AdminRoute(std::string token, ConsoleFiles files, AdminApi api)
        : token_(std::move(token)), files_(std::move(files)), api_(std::move(api))
    {
    }

    // `target` is the request target from "/admin/" on, query included.
    Response Handle(const Request& request, std::string_view target, std::string_view remote);

private:
    Response Api(const Request& request, std::string_view path, std::string_view remote);

    SharedSecret token_;
    ConsoleFiles files_;
    AdminApi api_;
    LoginThrottle throttle_;
};

}  // namespace trivexa::server
