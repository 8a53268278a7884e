/*
 * Builds a form body from encoded names and values. A '&' or '=' inside a component is escaped, so
 * the bare ones in the body are always separators.
 */
#include "platform/services/form_encoder.h"

namespace services {
namespace {

// The bytes the form encoding leaves as they are.
bool IsKeptAsIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
           c == '.' || c == '_';
}

}  // namespace

std::string FormEncoder::EncodeComponent(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // Unsigned, so bytes from 0x80 up still give a table index of 8 to 15 below.
    for (unsigned char c : text) {
        if (IsKeptAsIs(c)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // High half first: '&' is 0x26 and becomes %26.
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

std::string FormEncoder::Encode(const FormFields& fields)
{
    std::string body;
    for (const auto& [name, value] : fields) {
        // Empty only before the first field, since each adds at least '='.
        if (!body.empty()) body += '&';
        body += EncodeComponent(name);
        body += '=';
        body += EncodeComponent(value);
    }
    return body;
}

}  // namespace services
