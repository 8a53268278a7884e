#pragma once

#include <cstdint>
#include <ctime>

namespace trivexa::server {

// Unix seconds of the wall clock: the time every stored row carries.
inline std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace trivexa::server
