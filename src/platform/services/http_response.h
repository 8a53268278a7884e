#pragma once

#include <string>

namespace services {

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

    bool IsHttpError() const { return !networkError && status >= 400; }
    // The game treats both kinds of failure alike.
    bool Failed() const { return networkError || status >= 400; }
};

} // namespace services
