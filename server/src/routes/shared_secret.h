#pragma once

#include <string>
#include <string_view>

namespace trivexa::server {

// The optional bearer secret of the document routes. Compared in constant time so the
// answer's timing tells nothing about how much of a guess was right.
class SharedSecret {
public:
    explicit SharedSecret(std::string secret) : secret_(std::move(secret)) {}

    bool Required() const { return !secret_.empty(); }
    // True when no secret is set, or the header is "Bearer " + the secret.
    bool Admits(std::string_view authorization_header) const;

private:
    std::string secret_;
};

}  // namespace trivexa::server
