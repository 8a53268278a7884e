#pragma once

namespace sdl {

// Limits every request and download keeps to; 0 means no limit.
struct CurlTimeouts {
    long connectMilliseconds = 10000;
    long totalMilliseconds = 30000;
};

}  // namespace sdl
