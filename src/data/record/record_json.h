#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/record/db_entity.h"

// The player record's JSON form: the document kept in the cloud store.
class RecordJson {
public:
    // Larger texts are refused unread.
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    // Compact, every key in declaration order, absent values as null.
    static std::string Write(const DBEntity& record);

    // Builds a fresh record and sets the keys present; unknown keys are ignored. On a refusal
    // returns false with the reason in `error` and leaves `out` as it was.
    static bool Read(std::string_view text, DBEntity& out, std::string& error);
};
