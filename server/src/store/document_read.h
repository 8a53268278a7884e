#pragma once

#include <cstdint>
#include <string>

#include "store/status.h"

namespace trivexa::server {

// One document read of a batch: the device asked for, then what GetWithLedger tells of it.
struct DocumentRead {
    std::string id;
    Status status;
    std::string document;  // read into the storage it already has
    std::int64_t last_entry = 0;
};

}  // namespace trivexa::server
