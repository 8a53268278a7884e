/*
 * Splits a form body at '&' and each pair at its first '=', decodes both halves and stores them by
 * name. Parse works on a local object and hands it over only at the end, so a failed parse leaves
 * the caller's fields as they were.
 */
#include "redemption/form_fields.h"

#include "routes/percent_decoding.h"

namespace trivexa::server {

bool FormFields::Parse(std::string_view body, FormFields* out, std::string& error)
{
    FormFields parsed;
    while (!body.empty()) {
        size_t end = body.find('&');
        std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty()) continue;
        size_t equals = pair.find('=');
        std::string name, value;
        // For "a=b=c" the name is "a" and the value "b=c"; a pair without '=' is a field with an
        // empty value. Splitting before decoding keeps an escaped '&' or '=' inside its value.
        if (!PercentDecode(pair.substr(0, equals), &name, true) ||
            !PercentDecode(equals == std::string_view::npos ? "" : pair.substr(equals + 1), &value, true)) {
            error = "broken escape in form";
            return false;
        }
        // Two values for one field would leave it unclear which one was checked.
        if (!parsed.fields_.emplace(name, value).second) {
            error = "field " + name + " given twice";
            return false;
        }
    }
    *out = std::move(parsed);
    return true;
}

std::optional<std::string> FormFields::Get(const std::string& name) const
{
    auto found = fields_.find(name);
    if (found == fields_.end()) return std::nullopt;
    return found->second;
}

}  // namespace trivexa::server
