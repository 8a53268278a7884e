#pragma once

#include <tuple>

#include "data/question.h"
#include "data/record/field.h"

// The JSON keys of the question bank and of its three kinds of question.

template <>
struct FieldTable<QuestionEntity> {
    static constexpr std::tuple fields{
        Field("No", &QuestionEntity::No),
        Field("Answer1", &QuestionEntity::Answer1),
        Field("Answer2", &QuestionEntity::Answer2),
        Field("Answer3", &QuestionEntity::Answer3),
        Field("Answer4", &QuestionEntity::Answer4),
        Field("CorrectAns", &QuestionEntity::CorrectAns),
        Field("IMGName", &QuestionEntity::IMGName),
    };
};

template <>
struct FieldTable<AlphabateEntity> {
    static constexpr std::tuple fields{
        Field("No", &AlphabateEntity::No),
        Field("Answer", &AlphabateEntity::Answer),
        Field("IMGName", &AlphabateEntity::IMGName),
    };
};

template <>
struct FieldTable<QueAnsEntity> {
    static constexpr std::tuple fields{
        Field("No", &QueAnsEntity::No),
        Field("Answer1", &QueAnsEntity::Answer1),
        Field("Answer2", &QueAnsEntity::Answer2),
        Field("Answer3", &QueAnsEntity::Answer3),
        Field("Answer4", &QueAnsEntity::Answer4),
        Field("CorrectAns", &QueAnsEntity::CorrectAns),
        Field("Question", &QueAnsEntity::Question),
    };
};

template <>
struct FieldTable<Question> {
    static constexpr std::tuple fields{
        Field("PlantQuestion", &Question::PlantQuestion),
        Field("MuseumQuestion", &Question::MuseumQuestion),
        Field("IndianHistoryQuestion", &Question::IndianHistoryQuestion),
        Field("FoodQuestion", &Question::FoodQuestion),
        Field("FlagQuestion", &Question::FlagQuestion),
        Field("FruitAndWordsQuestion", &Question::FruitAndWordsQuestion),
        Field("LogoQuestion", &Question::LogoQuestion),
        Field("WorldDiscoveryQuestion", &Question::WorldDiscoveryQuestion),
        Field("ActivityQuestion", &Question::ActivityQuestion),
        Field("AnimalAndWorldQuestion", &Question::AnimalAndWorldQuestion),
        Field("GeneralKnowledgeQuestion", &Question::GeneralKnowledgeQuestion),
        Field("PicsAndWorldQuestion", &Question::PicsAndWorldQuestion),
        Field("ScienceQuestion", &Question::ScienceQuestion),
        Field("SoccerQuestion", &Question::SoccerQuestion),
        Field("SportsQuestion", &Question::SportsQuestion),
    };
};
