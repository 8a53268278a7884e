/*
 * Builds text-bodied responses that carry over the request's version and keep-alive choice.
 */
#include "http/http_types.h"

namespace trivexa::server {

Response MakeResponse(const Request& request, http::status status, std::string_view content_type, std::string body)
{
    Response response(status, request.version());
    response.set(http::field::server, "trivexa-server");
    response.set(http::field::content_type, content_type);
    response.keep_alive(request.keep_alive());
    response.body() = std::move(body);
    // Sets Content-Length from the body, so it must follow the body; a HEAD answer keeps this
    // length after the session clears the body.
    response.prepare_payload();
    return response;
}

Response TextResponse(const Request& request, http::status status, std::string body)
{
    return MakeResponse(request, status, "text/plain; charset=utf-8", std::move(body));
}

}  // namespace trivexa::server
