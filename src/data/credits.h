#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/credit_entry.h"

// The credits that ship with the game (assets/credits.json), kept in step with the credits
// files of the repository: {"Credits": [{"Work", "Licence", "Details", "Package"}, ...]}.
class Credits {
public:
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    // Every entry needs a Work and a Licence. On a refusal: false, the reason in `error`,
    // `out` untouched.
    static bool Read(std::string_view json, std::vector<CreditEntry>& out, std::string& error);
    static bool Load(const std::filesystem::path& file, std::vector<CreditEntry>& out, std::string& error);
};
