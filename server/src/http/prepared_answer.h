#pragma once

#include <boost/beast/http/status.hpp>

#include <cstddef>
#include <memory>
#include <string_view>

namespace trivexa::server {

// An answer whose bytes were made before the request came, shared by every request for the same
// thing and written as they stand: no header is built and no body copied per request.
struct PreparedAnswer {
    boost::beast::http::status status = boost::beast::http::status::ok;
    // The status line, the fields and the blank line, for the connection kept alive as the request
    // asked, and for the server closing it after this answer.
    std::string_view header;
    std::string_view closing_header;
    bool keep_alive = false;
    std::string_view body;  // empty for 304; the session leaves it out of a HEAD answer
    // When not -1, the body's bytes also lie at `body_offset` in this file, for sendfile.
    int body_file = -1;
    std::size_t body_offset = 0;
    std::shared_ptr<const void> bytes;  // holds what the views above point into
};

}  // namespace trivexa::server
