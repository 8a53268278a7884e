/*
 * Drops one leading "+" and accepts what is left if it is 7 to 15 ASCII digits; empty text, spaces
 * or a second "+" fail.
 */
#include "economy/mobile_number.h"

#include <algorithm>

bool MobileNumber::IsWellFormed(std::string_view text)
{
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto digits = static_cast<int>(text.size());
    return digits >= MinDigits && digits <= MaxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
