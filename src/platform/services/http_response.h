#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// Header lines as name and value, in the order sent or received.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What came back from one HTTP request (or one file:// read).
struct HttpResponse {
    // The request never got an answer: no connection, a time-out, a missing local file.
    bool networkError = false;
    // The HTTP status; 0 when there was no answer, 200 for a local file that was read.
    long status = 0;
    // The raw bytes of the answer (text or a picture alike).
    std::string body;
    // Why the request failed; empty on success.
    std::string error;
    // The answer's header lines (none for a local file).
    HttpHeaders headers;

    bool IsHttpError() const { return !networkError && status >= 400; }
    // The game treats both kinds of failure alike.
    bool Failed() const { return networkError || status >= 400; }
    // The value of the first header of that name, compared without regard to case.
    std::optional<std::string> Header(const std::string& name) const;
};

}  // namespace services
