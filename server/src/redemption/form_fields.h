#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace trivexa::server {

// The fields of an application/x-www-form-urlencoded body.
class FormFields {
public:
    // False with a reason on a broken escape or a field given twice.
    static bool Parse(std::string_view body, FormFields* out, std::string& error);

    std::optional<std::string> Get(const std::string& name) const;

private:
    std::map<std::string, std::string> fields_;
};

}  // namespace trivexa::server
