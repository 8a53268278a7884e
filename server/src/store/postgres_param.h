#pragma once

#include <cstring>
#include <string>

#include "store/postgres_array.h"

namespace trivexa::server {

// One bound value, pointing at text or an array kept alive by the caller for the call. Text
// is only taken as a string or a literal, so it always ends in the null libpq looks for.
struct PostgresParam {
    PostgresParam(const std::string& text) : data(text.c_str()), length(static_cast<int>(text.size())) {}
    PostgresParam(const char* text) : data(text), length(static_cast<int>(std::strlen(text))) {}
    PostgresParam(const PostgresArray& array)
        : data(array.Bytes().data()), length(static_cast<int>(array.Bytes().size())), binary(true)
    {
    }

    const char* data;
    int length;
    bool binary = false;
};

}  // namespace trivexa::server
