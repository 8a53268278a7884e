#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/alphabate_entity.h"
#include "data/category_entity.h"
#include "data/category_table.h"
#include "data/que_ans_entity.h"
#include "data/question_entity.h"

// The question bank that ships with the game. Each list is kept under its name in the bank
// ("LogoQuestion"), in the map of its record type; questions play in list order.
struct Question {
    std::map<std::string, std::vector<QuestionEntity>, std::less<>> pictureLists;
    std::map<std::string, std::vector<AlphabateEntity>, std::less<>> spellingLists;
    std::map<std::string, std::vector<QueAnsEntity>, std::less<>> textLists;

    // The named list, or an empty one.
    const std::vector<QuestionEntity>& Pictures(std::string_view list) const;
    const std::vector<AlphabateEntity>& Spellings(std::string_view list) const;
    const std::vector<QueAnsEntity>& Texts(std::string_view list) const;
    // Entries in the category's list, of whichever record type its style asks.
    std::size_t Count(const CategoryEntity& category) const;

    // A full bank runs to a few MiB at most; anything far larger is not a bank.
    static constexpr std::size_t MaxBytes = 32 * 1024 * 1024;

    // One object keyed by the list names, each an array of records keyed by their field
    // names. The table names the lists and their record types; every one of them is in the
    // result, a missing one empty, and lists it does not name are passed over. On a refusal:
    // false, the reason in `error`, `out` untouched.
    static bool Read(std::string_view json, const CategoryTable& categories, Question& out, std::string& error);
    static bool Load(const std::filesystem::path& file, const CategoryTable& categories, Question& out,
                     std::string& error);
};
