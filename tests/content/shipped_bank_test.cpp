#include <algorithm>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/bank_validator.h"
#include "data/question.h"

namespace {

Question ShippedBank()
{
    Question bank;
    std::string error;
    EXPECT_TRUE(Question::Load(TRIVEXA_SOURCE_DIR "/assets/question_bank.json", bank, error)) << error;
    return bank;
}

TEST(ShippedBank, PassesEveryCheckAgainstTheShippedPictures)
{
    BankValidator validator(TRIVEXA_SOURCE_DIR "/content/QuizGame");
    EXPECT_THAT(validator.Check(ShippedBank()), ::testing::IsEmpty());
}

TEST(ShippedBank, EveryCategoryHasEnoughQuestions)
{
    Question bank = ShippedBank();
    struct Size {
        const char* category;
        std::size_t questions;
        std::size_t least;
    };
    const Size sizes[] = {
        {"GeneralKnowledge", bank.GeneralKnowledgeQuestion.size(), 200},
        {"Science", bank.ScienceQuestion.size(), 200},
        {"Soccer", bank.SoccerQuestion.size(), 200},
        {"Sports", bank.SportsQuestion.size(), 200},
        {"Flag", bank.FlagQuestion.size(), 40},
        {"Logo", bank.LogoQuestion.size(), 40},
        {"IndianHistory", bank.IndianHistoryQuestion.size(), 150},
        {"Museum", bank.MuseumQuestion.size(), 150},
        {"WorldDiscovery", bank.WorldDiscoveryQuestion.size(), 150},
        {"Activity", bank.ActivityQuestion.size(), 40},
        {"AnimalAndWorld", bank.AnimalAndWorldQuestion.size(), 40},
        {"FruitAndWorld", bank.FruitAndWordsQuestion.size(), 40},
        {"PicsAndWorld", bank.PicsAndWorldQuestion.size(), 40},
        {"Food", bank.FoodQuestion.size(), 30},
        {"Plant", bank.PlantQuestion.size(), 30},
    };
    for (const Size& size : sizes)
        EXPECT_GE(size.questions, size.least) << size.category;
}

// Pics and World shows Activity's pictures; a few of its pictures are on the server only.
TEST(ShippedBank, PicsAndWorldMostlyReusesActivityPictures)
{
    Question bank = ShippedBank();
    std::set<std::string> activity;
    for (const auto& q : bank.ActivityQuestion)
        activity.insert(q.IMGName);
    auto shared = std::count_if(bank.PicsAndWorldQuestion.begin(), bank.PicsAndWorldQuestion.end(),
                                [&](const AlphabateEntity& q) { return activity.count(q.IMGName) > 0; });
    auto serverOnly = static_cast<long>(bank.PicsAndWorldQuestion.size()) - shared;
    EXPECT_GT(shared, serverOnly);
    EXPECT_GT(serverOnly, 0);
}

} // namespace
