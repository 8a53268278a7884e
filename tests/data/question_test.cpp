#include <gtest/gtest.h>

#include <string>

#include "data/question.h"

namespace {

TEST(QuestionBank, ReadsAllThreeRecordKindsAndTreatsMissingListsAsEmpty) {
    Question bank;
    std::string error;
    ASSERT_TRUE(Question::Read(
        R"({"FlagQuestion":[{"No":1,"Answer1":"Niger","Answer2":"India","Answer3":"Ireland","Answer4":"Chad",)"
        R"("CorrectAns":"India","IMGName":"india"}],)"
        R"("AnimalAndWorldQuestion":[{"No":1,"Answer":"LION","IMGName":"lion"},{"No":2,"Answer":"ZEBRA","IMGName":"zebra"}],)"
        R"("ScienceQuestion":[{"No":1,"Answer1":"Ag","Answer2":"Au","Answer3":"Gd","Answer4":"Go",)"
        R"("CorrectAns":"Au","Question":"What is the chemical symbol for gold?"}],"Unknown":[1]})",
        bank, error))
        << error;
    ASSERT_EQ(bank.FlagQuestion.size(), 1u);
    EXPECT_EQ(bank.FlagQuestion[0].Answer2, "India");
    EXPECT_EQ(bank.FlagQuestion[0].CorrectAns, "India");
    EXPECT_EQ(bank.FlagQuestion[0].IMGName, "india");
    ASSERT_EQ(bank.AnimalAndWorldQuestion.size(), 2u);
    EXPECT_EQ(bank.AnimalAndWorldQuestion[1].No, 2);
    EXPECT_EQ(bank.AnimalAndWorldQuestion[1].Answer, "ZEBRA");
    ASSERT_EQ(bank.ScienceQuestion.size(), 1u);
    EXPECT_EQ(bank.ScienceQuestion[0].Question, "What is the chemical symbol for gold?");
    EXPECT_TRUE(bank.PlantQuestion.empty());
    EXPECT_TRUE(bank.SportsQuestion.empty());
}

TEST(QuestionBank, RefusesWrongTypesWithTheListNamedAndKeepsTheOldBank) {
    const char* refused[] = {
        R"({"PlantQuestion":{}})",
        R"({"FoodQuestion":[{"No":"1"}]})",
        R"({"ActivityQuestion":[{"Answer":["S","W"]}]})",
        R"({"SoccerQuestion":[{"Question":7}]})",
        R"({"LogoQuestion":[null]})",
        R"(["PlantQuestion"])",
        R"({"PlantQuestion":[)",
    };
    for (const char* text : refused) {
        Question bank;
        bank.ActivityQuestion.resize(3);
        std::string error;
        EXPECT_FALSE(Question::Read(text, bank, error)) << text;
        EXPECT_NE(error.find("question bank refused"), std::string::npos) << error;
        EXPECT_EQ(bank.ActivityQuestion.size(), 3u);
    }
    Question bank;
    std::string error;
    EXPECT_FALSE(Question::Read(R"({"SoccerQuestion":[{},{"CorrectAns":false}]})", bank, error));
    EXPECT_NE(error.find("SoccerQuestion[1].CorrectAns"), std::string::npos) << error;
}

TEST(QuestionBank, MissingFileIsAClearError) {
    Question bank;
    std::string error;
    EXPECT_FALSE(Question::Load("/nonexistent/question_bank.json", bank, error));
    EXPECT_NE(error.find("/nonexistent/question_bank.json"), std::string::npos) << error;
}

} // namespace
