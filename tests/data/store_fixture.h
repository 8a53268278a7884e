/*
 * Gives store tests a category table, a question bank and a place to keep one DatabaseEntity.
 * SetUp registers the shipped table and the fixture's own bank with Database; a test then sizes
 * the bank with SetQuestions and builds its store with MakeStore. The bank is registered by
 * address, so later changes to its lists reach Database without registering again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/database.h"
#include "data/database_entity.h"
#include "data/question.h"
#include "data/question_name.h"
#include "platform/engine/log.h"
#include "shipped_categories.h"

// A registered store over a bank whose list sizes each test chooses.
class StoreFixture : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        Database::SetCategoryTable(&ShippedCategories());
        Database::SetQuestionBank(&bank);
    }

    void TearDown() override
    {
        // The store goes first, while the bank and table it may use are still registered.
        store.reset();
        DatabaseEntity::ClearInstance();
        Database::SetQuestionBank(nullptr);
        Database::SetCategoryTable(nullptr);
    }

    // A record the way the default record starts: 15 categories, no progress yet.
    static DBEntity FreshRecord(std::vector<int> levelSizes = {5, 8, 10})
    {
        DBEntity record;
        record.TotleCategory = 15;
        record.TimeValue = 180;
        record.LevelQuestion = std::move(levelSizes);
        record.ChestItem_Save = ChestEntity{{0, 0, 0, 0}};
        record.achivePercentage = {10, 20, 30};
        // The parentheses make 15 zeros, one per category; braces would make a list holding the
        // single number 15.
        record.achiveValue = AchivementEntity{std::vector<int>(15), std::vector<int>(15), std::vector<int>(15)};
        return record;
    }

    DatabaseEntity& MakeStore(DBEntity record = FreshRecord(), RedeemEntity redeem = {})
    {
        // Destroys the old store before the new one is built; assignment alone would build the new
        // one first, and the two would overlap. References from an earlier call end here.
        store.reset();
        store = std::make_unique<DatabaseEntity>(std::move(record), std::move(redeem));
        return *store;
    }

    // Gives category `number` that many questions.
    void SetQuestions(QuestionName number, int count)
    {
        // The entries added are default-made, so just the number of questions matters. A smaller
        // count than before cuts the list from its end.
        const std::size_t n = static_cast<std::size_t>(count);
        const CategoryEntity& category = *ShippedCategories().Find(static_cast<int>(number));
        switch (category.style) {
        case QuizStyle::Picture: bank.pictureLists[category.bank].resize(n); break;
        case QuizStyle::Spelling: bank.spellingLists[category.bank].resize(n); break;
        case QuizStyle::Text: bank.textLists[category.bank].resize(n); break;
        case QuizStyle::None: break;
        }
    }

    // Category numbers start at 1 and lists at 0, so category 1 has index 0.
    static int Index(QuestionName number) { return static_cast<int>(number) - 1; }

    Question bank;
    std::unique_ptr<DatabaseEntity> store;
};
