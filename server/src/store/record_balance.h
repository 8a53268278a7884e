#pragma once

#include <cstdint>
#include <string>

#include "store/status.h"

namespace trivexa::server {

// Changes the money balance (`Doller`) inside a stored player record and nothing else: the
// other keys keep their values and their order.
class RecordBalance {
public:
    // Adds `amount` to the balance; `balance` gets the new one. InvalidArgument when the
    // document is not a JSON object.
    static Status Add(std::string* document, std::int64_t amount, double* balance);
};

}  // namespace trivexa::server
