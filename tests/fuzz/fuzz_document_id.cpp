// Document ids key the store and name files in admin output: an accepted id is 1 to 128
// characters, none of which could reach outside a path or a line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "routes/document_id.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view id(reinterpret_cast<const char*>(data), size);
    if (!trivexa::server::IsValidDocumentId(id)) return 0;
    if (id.empty() || id.size() > 128) std::abort();
    for (char c : id)
        if (c == '/' || c == '\\' || c == '.' || c == '%' || static_cast<unsigned char>(c) <= ' ' ||
            static_cast<unsigned char>(c) >= 0x7f)
            std::abort();
    return 0;
}
