/*
 * Runs the validator over the question bank and pictures that ship with the game, then sets a
 * lower limit on the size of each list. The tests load the bank anew from the source tree through
 * ShippedBank, so they share no state. The last one compares two spelling lists that use the same
 * picture folder.
 */
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../data/shipped_categories.h"
#include "data/bank_validator.h"
#include "data/question.h"

namespace {

// A failed load is recorded with EXPECT, since ASSERT can't be used in a function that returns a
// value. The caller then goes on with whatever bank holds.
Question ShippedBank()
{
    Question bank;
    std::string error;
    EXPECT_TRUE(Question::Load(TRIVEXA_SOURCE_DIR "/assets/question_bank.json", ShippedCategories(), bank, error))
        << error;
    return bank;
}

TEST(ShippedBank, PassesEveryCheckAgainstTheShippedPictures)
{
    BankValidator validator(ShippedCategories(), TRIVEXA_SOURCE_DIR "/content/QuizGame");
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
    // The limits are minimums, so the lists can grow without a change here. A list absent from the
    // bank counts as size 0 and fails its limit.
    const Size sizes[] = {
        {"GeneralKnowledge", bank.textLists["GeneralKnowledgeQuestion"].size(), 200},
        {"Science", bank.textLists["ScienceQuestion"].size(), 200},
        {"Soccer", bank.textLists["SoccerQuestion"].size(), 200},
        {"Sports", bank.textLists["SportsQuestion"].size(), 200},
        {"Flag", bank.pictureLists["FlagQuestion"].size(), 150},
        {"Logo", bank.pictureLists["LogoQuestion"].size(), 150},
        {"IndianHistory", bank.pictureLists["IndianHistoryQuestion"].size(), 150},
        {"Museum", bank.pictureLists["MuseumQuestion"].size(), 150},
        {"WorldDiscovery", bank.pictureLists["WorldDiscoveryQuestion"].size(), 150},
        {"Activity", bank.spellingLists["ActivityQuestion"].size(), 100},
        {"AnimalAndWorld", bank.spellingLists["AnimalAndWorldQuestion"].size(), 120},
        {"FruitAndWorld", bank.spellingLists["FruitAndWordsQuestion"].size(), 80},
        {"PicsAndWorld", bank.spellingLists["PicsAndWorldQuestion"].size(), 120},
        {"Food", bank.pictureLists["FoodQuestion"].size(), 100},
        {"Plant", bank.pictureLists["PlantQuestion"].size(), 60},
    };
    // EXPECT lets the loop go on, so one run names all the categories that are too small.
    for (const Size& size : sizes) EXPECT_GE(size.questions, size.least) << size.category;
}

// Pics and World's pictures lie in Activity's folder but are its own: the game fetches them
// from the server when shown, and no picture stands for two words.
TEST(ShippedBank, PicsAndWorldHasPicturesOfItsOwn)
{
    Question bank = ShippedBank();
    std::set<std::string> activity;
    // Pictures are compared by name alone, which is enough because both lists use one folder.
    for (const auto& q : bank.spellingLists["ActivityQuestion"]) activity.insert(q.IMGName);
    for (const auto& q : bank.spellingLists["PicsAndWorldQuestion"])
        EXPECT_EQ(activity.count(q.IMGName), 0u) << q.Answer << " shows Activity's picture " << q.IMGName;
}

}  // namespace
