#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/alphabate_entity.h"
#include "data/que_ans_entity.h"
#include "data/question_entity.h"

// The question bank that ships with the game. Questions play in list order.
struct Question {
    std::vector<QuestionEntity> PlantQuestion;
    std::vector<QuestionEntity> MuseumQuestion;
    std::vector<QuestionEntity> IndianHistoryQuestion;
    std::vector<QuestionEntity> FoodQuestion;
    std::vector<QuestionEntity> FlagQuestion;
    std::vector<AlphabateEntity> FruitAndWordsQuestion;
    std::vector<QuestionEntity> LogoQuestion;
    std::vector<QuestionEntity> WorldDiscoveryQuestion;
    std::vector<AlphabateEntity> ActivityQuestion;
    std::vector<AlphabateEntity> AnimalAndWorldQuestion;
    std::vector<QueAnsEntity> GeneralKnowledgeQuestion;
    std::vector<AlphabateEntity> PicsAndWorldQuestion;
    std::vector<QueAnsEntity> ScienceQuestion;
    std::vector<QueAnsEntity> SoccerQuestion;
    std::vector<QueAnsEntity> SportsQuestion;

    // A full bank runs to a few MiB at most; anything far larger is not a bank.
    static constexpr std::size_t MaxBytes = 32 * 1024 * 1024;

    // One object keyed by the list names, each an array of records keyed by their field
    // names. A missing list is empty. On a refusal: false, the reason in `error`, `out` untouched.
    static bool Read(std::string_view json, Question& out, std::string& error);
    static bool Load(const std::filesystem::path& file, Question& out, std::string& error);
};
