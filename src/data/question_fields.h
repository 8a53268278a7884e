/*
 * Maps JSON keys to struct members for the three question records, one FieldTable specialisation
 * each. The question bank code includes them alongside ReadFields, which it uses to read each
 * object in a list.
 */
#pragma once

#include <tuple>

#include "data/question.h"
#include "data/record/field.h"

// The JSON keys of the question bank's three kinds of question; the category table names its lists.

template <>
struct FieldTable<QuestionEntity> {
    // The quoted keys must match the bank file; renaming a struct member changes only the pointer
    // beside its key.
    static constexpr std::tuple fields{
        Field("No", &QuestionEntity::No),           Field("Answer1", &QuestionEntity::Answer1),
        Field("Answer2", &QuestionEntity::Answer2), Field("Answer3", &QuestionEntity::Answer3),
        Field("Answer4", &QuestionEntity::Answer4), Field("CorrectAns", &QuestionEntity::CorrectAns),
        Field("IMGName", &QuestionEntity::IMGName),
    };
};

// One answer and no choices, unlike the other two records.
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
    // QueAnsEntity::Question is the text member, not the Question bank struct of the same name.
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
