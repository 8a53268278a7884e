#pragma once

#include <string>

#include "http/http_types.h"

namespace trivexa::server {

// A stand-in geolocation answer for the embedded server: the object the game reads, with the
// country from the settings.
class GeoRoute {
public:
    GeoRoute(std::string country, std::string country_code);

    Response Handle(const Request& request) const;

private:
    std::string body_;
};

}  // namespace trivexa::server
