// The player record reader: any text is refused with a reason or read; what it reads writes
// back to a text it reads again. Whatever the one-pass reader takes, the tree reader takes too
// and reads the same.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/record/read_fields.h"
#include "data/record/record_fields.h"
#include "data/record/record_json.h"
#include "data/record/record_sax.h"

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

    DBEntity fast, tree;
    if (RecordSax::Read(text, fast)) {
        if (!ReadDocument(text, RecordJson::MaxBytes, "player record", tree, error)) std::abort();
        if (RecordJson::Write(fast) != RecordJson::Write(tree)) std::abort();
        if (std::bit_cast<std::uint32_t>(fast.Doller) != std::bit_cast<std::uint32_t>(tree.Doller)) std::abort();
    }
    return 0;
}
