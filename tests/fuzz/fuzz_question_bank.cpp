// The question-bank reader: any text is refused with a reason or read, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/category_table.h"
#include "data/player_data.h"
#include "data/question.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static const CategoryTable categories = [] {
        CategoryTable shipped;
        std::string error;
        if (!CategoryTable::Load(PlayerData::SourceAssetsDir() / PlayerData::CategoriesFile, shipped, error))
            std::abort();
        return shipped;
    }();
    Question bank;
    std::string error;
    if (!Question::Read(text, categories, bank, error) && error.empty()) std::abort();
    return 0;
}
