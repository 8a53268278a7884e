/*
 * Checks an Authorization header against an optional bearer secret, comparing without an early
 * exit at the first wrong byte.
 */
#include "routes/shared_secret.h"

namespace trivexa::server {

namespace {

bool ConstantTimeEquals(std::string_view given, std::string_view expected)
{
    // Every byte of `expected` is looked at whatever `given` holds.
    volatile unsigned char difference = given.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Past the end of `given` a zero stands in; the length difference has already set
        // `difference`, so a shorter value cannot match.
        unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        difference = difference | (g ^ static_cast<unsigned char>(expected[i]));
    }
    return difference == 0;
}

}  // namespace

bool SharedSecret::Admits(std::string_view authorization_header) const
{
    if (!Required()) return true;
    constexpr std::string_view kScheme = "Bearer ";
    if (authorization_header.substr(0, kScheme.size()) != kScheme) return false;
    return ConstantTimeEquals(authorization_header.substr(kScheme.size()), secret_);
}

}  // namespace trivexa::server
