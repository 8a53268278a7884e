// The player record reader: any text is refused with a reason or read; what it reads writes
// back to a text it reads again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/record/record_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DBEntity record;
    std::string error;
    if (!RecordJson::Read(text, record, error)) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    DBEntity again;
    if (!RecordJson::Read(RecordJson::Write(record), again, error)) std::abort();
    return 0;
}
