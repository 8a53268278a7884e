#pragma once

#include <stdexcept>

// A JSON document whose shape does not fit the record being read. The message names the
// offending key path, so a refused document can be told apart from a missing one.
class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
