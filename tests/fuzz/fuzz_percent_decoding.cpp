// Percent-decoding: a broken escape is refused; a decoded text is never longer than its source
// and, encoded again, decodes to itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "routes/percent_decoding.h"

namespace {

std::string EncodeAll(const std::string& text)
{
    std::string out;
    char escape[4];
    for (unsigned char c : text) {
        std::snprintf(escape, sizeof escape, "%%%02X", c);
        out += escape;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    bool plus_is_space = data[0] & 1;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string decoded, again;
    if (!trivexa::server::PercentDecode(text, &decoded, plus_is_space)) return 0;
    if (decoded.size() > text.size()) std::abort();
    if (!trivexa::server::PercentDecode(EncodeAll(decoded), &again, plus_is_space) || again != decoded) std::abort();
    return 0;
}
