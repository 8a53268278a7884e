#pragma once

#include <string>
#include <string_view>

#include "http/http_types.h"
#include "routes/shared_secret.h"
#include "store/store.h"

namespace trivexa::server {

// GET and PUT of one device's player record, "<id>.json" below the document base path.
class DocumentRoute {
public:
    // While `refuse_saves_while` names a file that exists, PUTs answer 503 (for tests of retries).
    DocumentRoute(Store& store, SharedSecret secret, std::string refuse_saves_while = {})
        : store_(store), secret_(std::move(secret)), refuse_saves_while_(std::move(refuse_saves_while)) {}

    Response Handle(const Request& request, std::string_view file_name);

private:
    Response Get(const Request& request, std::string_view id);
    Response Put(const Request& request, std::string_view id);

    Store& store_;
    SharedSecret secret_;
    std::string refuse_saves_while_;
};

} // namespace trivexa::server
