#pragma once

#include <string_view>

// The form of a mobile number the game server takes: 7 to 15 digits, after an optional "+".
// Checked before sending, so a mistyped number is told at once rather than refused later.
class MobileNumber {
public:
    static constexpr int MinDigits = 7;
    static constexpr int MaxDigits = 15;

    static bool IsWellFormed(std::string_view text);
};
