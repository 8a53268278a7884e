#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/record/redeem_entity.h"

// The shipped redemption settings file: one object keyed by the field names.
class RedeemJson {
public:
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    // Same contract as RecordJson::Read: false with a reason, `out` untouched, on a refusal.
    static bool Read(std::string_view text, RedeemEntity& out, std::string& error);
};
