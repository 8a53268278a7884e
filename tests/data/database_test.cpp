/*
 * Checks the static Database lookups by category number: names, question counts, the index of the
 * last level and the total over the picture lists. The tests fill the lists through the fixture's
 * SetQuestions, and the level tests also call MakeStore, whose record supplies the level sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "store_fixture.h"

namespace {

using DatabaseCatalogue = StoreFixture;

TEST_F(DatabaseCatalogue, NamesEveryCategoryAndNoneOutsideOneToFourteen)
{
    const std::pair<int, std::string> names[] = {
        {1, "Logo"},
        {2, "Pics and World"},
        {3, "Animals and World"},
        {4, "Food"},
        {5, "Fruit and World"},
        {6, "General Knowledge"},
        {7, "Indian History"},
        {8, "Museum"},
        {9, "National Flag"},
        {10, "Plant"},
        {11, "Science"},
        {12, "Soccer"},
        {13, "Sports"},
        {14, "World Discovery"},
        {15, ""},
        {0, ""},
        {16, ""},
        {-1, ""},
    };
    for (const auto& [number, name] : names) EXPECT_EQ(Database::GetName(number), name) << number;
}

TEST_F(DatabaseCatalogue, CountsTheListOfEachCategoryNumber)
{
    SetQuestions(QuestionName::NationalFlag, 7);
    SetQuestions(QuestionName::PicsAndWorld, 4);
    SetQuestions(QuestionName::Activity, 2);
    EXPECT_EQ(Database::GetNoOfQuestion(9), 7);
    EXPECT_EQ(Database::GetNoOfQuestion(2), 4);
    // Number 15 counts the Activity list although GetName gives that number an empty name.
    EXPECT_EQ(Database::GetNoOfQuestion(15), 2);
    EXPECT_EQ(Database::GetNoOfQuestion(0), 0);
    EXPECT_EQ(Database::GetNoOfQuestion(16), 0);
    Database::SetQuestionBank(nullptr);
    EXPECT_EQ(Database::GetNoOfQuestion(9), 0);
}

TEST_F(DatabaseCatalogue, LaysQuestionsOutOverLevelSizesWithTheLastRepeating)
{
    MakeStore();
    // The results fit sizes 5, 8 and 10 with 10 repeating: levels end at 5, 13, 23, 33 and 43
    // questions, so 40 lies in level 4 and 44 opens level 5.
    const std::pair<int, int> cases[] = {
        {0, 0}, {1, 0}, {5, 0}, {6, 1}, {13, 1}, {14, 2}, {23, 2}, {24, 3}, {40, 4}, {43, 4}, {44, 5},
    };
    for (const auto& [questions, lastLevel] : cases) {
        SetQuestions(QuestionName::Food, questions);
        EXPECT_EQ(Database::GetNoOfSubLevel(4), lastLevel) << questions << " questions";
    }
    EXPECT_EQ(Database::GetNoOfSubLevel(99), 0);
}

TEST_F(DatabaseCatalogue, LevelSizesThatCannotReachTheTotalAreRefusedInsteadOfLoopingForever)
{
    MakeStore(FreshRecord({5, 0}));
    SetQuestions(QuestionName::Food, 5);
    // Five questions fill the first level exactly, so the zero size is not needed. A sixth could
    // never be reached by adding 0 again and again, hence the exception below.
    EXPECT_EQ(Database::GetNoOfSubLevel(4), 0);
    SetQuestions(QuestionName::Food, 6);
    EXPECT_THROW(Database::GetNoOfSubLevel(4), std::invalid_argument);

    MakeStore(FreshRecord({}));
    EXPECT_THROW(Database::GetNoOfSubLevel(4), std::out_of_range);
}

TEST_F(DatabaseCatalogue, PictureTotalCountsOnlyTheTenDownloadedLists)
{
    // List n gets n questions, so the expected total is 76 and a list wrongly added or left out
    // shifts it by its own number.
    for (int number = 1; number <= 15; ++number) SetQuestions(static_cast<QuestionName>(number), number);
    // Every list but Pics and World (2) and the text lists (6, 11, 12, 13).
    EXPECT_EQ(Database::TotleNoOfQuestion(), 120 - 2 - 6 - 11 - 12 - 13);
    const int before = Database::TotleNoOfQuestion();
    SetQuestions(QuestionName::PicsAndWorld, 50);
    SetQuestions(QuestionName::Science, 50);
    EXPECT_EQ(Database::TotleNoOfQuestion(), before);
    SetQuestions(QuestionName::Activity, 20);
    EXPECT_EQ(Database::TotleNoOfQuestion(), before + 5);
}

}  // namespace
