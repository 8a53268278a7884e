#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/database.h"
#include "data/database_entity.h"
#include "data/question.h"
#include "data/question_name.h"
#include "platform/engine/log.h"

// A registered store over a bank whose list sizes each test chooses.
class StoreFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        Database::SetQuestionBank(&bank);
    }

    void TearDown() override {
        store.reset();
        DatabaseEntity::ClearInstance();
        Database::SetQuestionBank(nullptr);
    }

    // A record the way the default record starts: 15 categories, no progress yet.
    static DBEntity FreshRecord(std::vector<int> levelSizes = {5, 8, 10}) {
        DBEntity record;
        record.TotleCategory = 15;
        record.TimeValue = 180;
        record.LevelQuestion = std::move(levelSizes);
        record.ChestItem_Save = ChestEntity{{0, 0, 0, 0}};
        record.achivePercentage = {10, 20, 30};
        record.achiveValue = AchivementEntity{std::vector<int>(15), std::vector<int>(15), std::vector<int>(15)};
        return record;
    }

    DatabaseEntity& MakeStore(DBEntity record = FreshRecord(), RedeemEntity redeem = {}) {
        store.reset();
        store = std::make_unique<DatabaseEntity>(std::move(record), std::move(redeem));
        return *store;
    }

    // Gives category `number` that many questions.
    void SetQuestions(QuestionName number, int count) {
        const std::size_t n = static_cast<std::size_t>(count);
        switch (number) {
        case QuestionName::Logo: bank.LogoQuestion.resize(n); break;
        case QuestionName::PicsAndWorld: bank.PicsAndWorldQuestion.resize(n); break;
        case QuestionName::AnimalAndWorld: bank.AnimalAndWorldQuestion.resize(n); break;
        case QuestionName::Food: bank.FoodQuestion.resize(n); break;
        case QuestionName::FruitAndWorld: bank.FruitAndWordsQuestion.resize(n); break;
        case QuestionName::GeneralKnowledge: bank.GeneralKnowledgeQuestion.resize(n); break;
        case QuestionName::IndianHistory: bank.IndianHistoryQuestion.resize(n); break;
        case QuestionName::Museum: bank.MuseumQuestion.resize(n); break;
        case QuestionName::NationalFlag: bank.FlagQuestion.resize(n); break;
        case QuestionName::Plant: bank.PlantQuestion.resize(n); break;
        case QuestionName::Science: bank.ScienceQuestion.resize(n); break;
        case QuestionName::Soccer: bank.SoccerQuestion.resize(n); break;
        case QuestionName::Sports: bank.SportsQuestion.resize(n); break;
        case QuestionName::WorldDiscovery: bank.WorldDiscoveryQuestion.resize(n); break;
        case QuestionName::Activity: bank.ActivityQuestion.resize(n); break;
        }
    }

    static int Index(QuestionName number) { return static_cast<int>(number) - 1; }

    Question bank;
    std::unique_ptr<DatabaseEntity> store;
};
