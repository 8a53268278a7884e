/*
 * Builds the JSON text once, at construction, and answers each GET with it, whatever the query
 * asks.
 */
#include "routes/geo_route.h"

#include <nlohmann/json.hpp>

namespace trivexa::server {

GeoRoute::GeoRoute(std::string country, std::string country_code)
{
    // Keeps members in the order they are set, where plain json would sort them by name.
    nlohmann::ordered_json answer;
    for (const char* member : {"businessName", "businessWebsite", "city", "continent"}) answer[member] = "";
    answer["country"] = country;
    answer["countryCode"] = country_code;
    for (const char* member : {"ipName", "ipType", "isp", "lat", "lon", "org", "query", "region"}) answer[member] = "";
    answer["status"] = "success";
    // dump() throws on text that is not valid UTF-8, so a bad country fails construction, not a
    // request.
    body_ = answer.dump();
}

Response GeoRoute::Handle(const Request& request) const
{
    if (request.method() != http::verb::get) {
        Response response = TextResponse(request, http::status::method_not_allowed, "use GET\n");
        response.set(http::field::allow, "GET");
        return response;
    }
    return MakeResponse(request, http::status::ok, "application/json", body_);
}

}  // namespace trivexa::server
