#pragma once

#include <string>

namespace services {

// Hands a file with a subject and a text to the system's share facility. No result.
class Share {
public:
    virtual ~Share() = default;
    virtual void ShareFile(const std::string& path, const std::string& subject, const std::string& text) = 0;
};

}  // namespace services
