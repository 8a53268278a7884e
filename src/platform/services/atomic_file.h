#pragma once

#include <string>

namespace services {

// Replaces a whole file so that a crash or power loss leaves either the old or the new content:
// a temporary file beside it, flushed to disk, renamed over it, and the folder flushed too.
class AtomicFile {
public:
    // False, with the reason in `error`, when the file could not be replaced; the old one stays.
    static bool Replace(const std::string& path, const std::string& bytes, std::string& error);
};

}  // namespace services
