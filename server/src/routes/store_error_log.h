#pragma once

#include "http/http_types.h"
#include "store/status.h"

namespace trivexa::server {

// The operator's line for a store call that failed: "store error: <METHOD> <path>: <reason>",
// without the query string. The client only ever hears that the store is unavailable.
class StoreErrorLog {
public:
    static void Write(const Request& request, const Status& status);
};

}  // namespace trivexa::server
