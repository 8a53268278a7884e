/*
 * Decodes in a single pass, so a decoded character is not decoded again: "%2541" becomes "%41".
 * After a false return the output holds only the part before the broken escape.
 */
#include "routes/percent_decoding.h"

namespace trivexa::server {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool PercentDecode(std::string_view text, std::string* out, bool plus_is_space)
{
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plus_is_space) {
            *out += ' ';
        } else if (c == '%') {
            // Both digits must exist: for "%41" i + 2 is 2, below the size of 3; for "%4" it
            // equals the size.
            if (i + 2 >= text.size()) return false;
            int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            *out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            *out += c;
        }
    }
    return true;
}

}  // namespace trivexa::server
