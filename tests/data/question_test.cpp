/*
 * Checks how JSON text becomes a question bank. Question::Read takes the text and a category
 * table, which decides the list names to keep and which of three record kinds each holds: picture,
 * spelling or text. The result lands in the matching group of lists in the bank, or the call
 * returns false with an error that names the place. Most tests use the shipped table; one builds
 * its own to show that the names come from the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/question.h"
#include "shipped_categories.h"

namespace {

TEST(QuestionBank, ReadsAllThreeRecordKindsAndTreatsMissingListsAsEmpty)
{
    // The text holds one list of each kind plus an unknown key whose value is not even a list of
    // records; that key must not make the read fail.
    Question bank;
    std::string error;
    ASSERT_TRUE(Question::Read(
        R"({"FlagQuestion":[{"No":1,"Answer1":"Niger","Answer2":"India","Answer3":"Ireland","Answer4":"Chad",)"
        R"("CorrectAns":"India","IMGName":"india"}],)"
        R"("AnimalAndWorldQuestion":[{"No":1,"Answer":"LION","IMGName":"lion"},{"No":2,"Answer":"ZEBRA","IMGName":"zebra"}],)"
        R"("ScienceQuestion":[{"No":1,"Answer1":"Ag","Answer2":"Au","Answer3":"Gd","Answer4":"Go",)"
        R"("CorrectAns":"Au","Question":"What is the chemical symbol for gold?"}],"Unknown":[1]})",
        ShippedCategories(), bank, error))
        << error;
    // The sizes are asserted rather than expected, so that a short list ends the test before the
    // indexing below goes out of bounds.
    ASSERT_EQ(bank.pictureLists["FlagQuestion"].size(), 1u);
    EXPECT_EQ(bank.pictureLists["FlagQuestion"][0].Answer2, "India");
    EXPECT_EQ(bank.pictureLists["FlagQuestion"][0].CorrectAns, "India");
    EXPECT_EQ(bank.pictureLists["FlagQuestion"][0].IMGName, "india");
    ASSERT_EQ(bank.spellingLists["AnimalAndWorldQuestion"].size(), 2u);
    EXPECT_EQ(bank.spellingLists["AnimalAndWorldQuestion"][1].No, 2);
    EXPECT_EQ(bank.spellingLists["AnimalAndWorldQuestion"][1].Answer, "ZEBRA");
    ASSERT_EQ(bank.textLists["ScienceQuestion"].size(), 1u);
    EXPECT_EQ(bank.textLists["ScienceQuestion"][0].Question, "What is the chemical symbol for gold?");
    // Neither list is in the text, so both must come out empty without an error.
    EXPECT_TRUE(bank.pictureLists["PlantQuestion"].empty());
    EXPECT_TRUE(bank.textLists["SportsQuestion"].empty());
}

// Each field holds a text of its own, so a field read into the wrong member or not at all shows.
TEST(QuestionBank, ReadsEveryFieldOfEachKindIntoItsOwnMember)
{
    Question bank;
    std::string error;
    ASSERT_TRUE(
        Question::Read(R"({"PlantQuestion":[{"No":7,"Answer1":"a1","Answer2":"a2","Answer3":"a3","Answer4":"a4",)"
                       R"("CorrectAns":"a3","IMGName":"rose"}],)"
                       R"("ActivityQuestion":[{"No":8,"Answer":"SWIM","IMGName":"swim"}],)"
                       R"("SportsQuestion":[{"No":9,"Answer1":"b1","Answer2":"b2","Answer3":"b3","Answer4":"b4",)"
                       R"("CorrectAns":"b2","Question":"Which?"}]})",
                       ShippedCategories(), bank, error))
        << error;
    ASSERT_EQ(bank.pictureLists["PlantQuestion"].size(), 1u);
    const QuestionEntity& picture = bank.pictureLists["PlantQuestion"][0];
    EXPECT_EQ(picture.No, 7);
    // Comparing all the texts as one list shows every member at once on failure. CorrectAns holds
    // the text of the right answer, not its position: a3 here is Answer3.
    EXPECT_EQ((std::vector<std::string>{picture.Answer1, picture.Answer2, picture.Answer3, picture.Answer4,
                                        picture.CorrectAns, picture.IMGName}),
              (std::vector<std::string>{"a1", "a2", "a3", "a4", "a3", "rose"}));
    ASSERT_EQ(bank.spellingLists["ActivityQuestion"].size(), 1u);
    EXPECT_EQ(bank.spellingLists["ActivityQuestion"][0].No, 8);
    EXPECT_EQ(bank.spellingLists["ActivityQuestion"][0].Answer, "SWIM");
    EXPECT_EQ(bank.spellingLists["ActivityQuestion"][0].IMGName, "swim");
    ASSERT_EQ(bank.textLists["SportsQuestion"].size(), 1u);
    const QueAnsEntity& text = bank.textLists["SportsQuestion"][0];
    EXPECT_EQ(text.No, 9);
    EXPECT_EQ((std::vector<std::string>{text.Answer1, text.Answer2, text.Answer3, text.Answer4, text.CorrectAns,
                                        text.Question}),
              (std::vector<std::string>{"b1", "b2", "b3", "b4", "b2", "Which?"}));
}

TEST(QuestionBank, RefusesWrongTypesWithTheListNamedAndKeepsTheOldBank)
{
    // In order: an object for a list, text for a number, a list for text, a number for text, null
    // for a record, an array as the document, and text that breaks off.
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
        // Three blank entries mark the old bank. None of the refused texts could produce them, so
        // finding three afterwards proves that a failed read did not clear or replace the lists.
        bank.spellingLists["ActivityQuestion"].resize(3);
        std::string error;
        EXPECT_FALSE(Question::Read(text, ShippedCategories(), bank, error)) << text;
        EXPECT_NE(error.find("question bank refused"), std::string::npos) << error;
        EXPECT_EQ(bank.spellingLists["ActivityQuestion"].size(), 3u);
    }
    Question bank;
    std::string error;
    // The empty first record is accepted, since fields may be absent. The error therefore points
    // at the second record, and its index counts from 0.
    EXPECT_FALSE(Question::Read(R"({"SoccerQuestion":[{},{"CorrectAns":false}]})", ShippedCategories(), bank, error));
    EXPECT_NE(error.find("SoccerQuestion[1].CorrectAns"), std::string::npos) << error;
}

TEST(QuestionBank, HoldsTheListsTheTableNamesWhateverTheirNames)
{
    // This table has a single category, so KiteQuestion is the one list that Read may fill, and
    // its spelling style selects the record kind.
    CategoryTable table;
    std::string error;
    ASSERT_TRUE(CategoryTable::Read(
        R"({"categories": [{"number": 1, "name": "Kites", "bank": "KiteQuestion", "style": "spelling",)"
        R"("folder": "Kite", "tile": "ui/kite.png"}]})",
        table, error))
        << error;
    Question bank;
    ASSERT_TRUE(Question::Read(
        R"({"KiteQuestion":[{"No":1,"Answer":"BOX","IMGName":"box_kite"}],)"
        R"("FlagQuestion":[{"No":1,"Answer1":"Niger","Answer2":"India","Answer3":"Ireland","Answer4":"Chad",)"
        R"("CorrectAns":"India","IMGName":"india"}]})",
        table, bank, error))
        << error;
    ASSERT_EQ(bank.Spellings("KiteQuestion").size(), 1u);
    EXPECT_EQ(bank.Spellings("KiteQuestion")[0].IMGName, "box_kite");
    // Count takes the category itself, not its number. Find returns something to dereference here
    // because number 1 is in the table.
    EXPECT_EQ(bank.Count(*table.Find(1)), 1u);
    // The accessors return an empty list for a name they do not hold under that kind, so callers
    // need no check beforehand.
    EXPECT_TRUE(bank.Pictures("FlagQuestion").empty());  // not in this table
    EXPECT_TRUE(bank.Pictures("KiteQuestion").empty());  // a spelling list, not a picture one
}

TEST(QuestionBank, MissingFileIsAClearError)
{
    Question bank;
    std::string error;
    // The error has to carry the path, so that a wrong location can be told from a bank with bad
    // content.
    EXPECT_FALSE(Question::Load("/nonexistent/question_bank.json", ShippedCategories(), bank, error));
    EXPECT_NE(error.find("/nonexistent/question_bank.json"), std::string::npos) << error;
}

}  // namespace
