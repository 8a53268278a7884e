#pragma once

#include <boost/beast/http.hpp>

#include <string_view>
#include <variant>

#include "http/prepared_answer.h"

namespace trivexa::server {

namespace http = boost::beast::http;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;
// What a route hands the session to write: a response built for the request, or a prepared one.
using Answer = std::variant<Response, PreparedAnswer>;

// A response of the request's version and keep-alive, with a text body and its length.
Response MakeResponse(const Request& request, http::status status, std::string_view content_type, std::string body);
Response TextResponse(const Request& request, http::status status, std::string body);

}  // namespace trivexa::server
