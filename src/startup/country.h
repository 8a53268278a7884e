#pragma once

#include <string>

// The geolocation service's answer as the game reads it; only `country` is used.
struct Country {
    std::string businessName;
    std::string businessWebsite;
    std::string city;
    std::string continent;
    std::string country;  // the country's English name
    std::string countryCode;
    std::string ipName;
    std::string ipType;
    std::string isp;
    std::string lat;
    std::string lon;
    std::string org;
    std::string query;
    std::string region;
    std::string status;
};
