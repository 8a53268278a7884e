#pragma once

#include <string_view>

#include "http/http_types.h"
#include "routes/shared_secret.h"
#include "store/store.h"

namespace trivexa::server {

// GET and PUT of one device's player record, "<id>.json" below the document base path.
class DocumentRoute {
public:
    DocumentRoute(Store& store, SharedSecret secret) : store_(store), secret_(std::move(secret)) {}

    Response Handle(const Request& request, std::string_view file_name);

private:
    Response Get(const Request& request, std::string_view id);
    Response Put(const Request& request, std::string_view id);

    Store& store_;
    SharedSecret secret_;
};

} // namespace trivexa::server
