/*
 * Builds a small sound question bank and a temporary picture folder, passes both to BankValidator
 * and checks the list of problems that comes back. The sound bank must give an empty list. Each
 * row of the fault table then spoils a new copy of that bank and must give exactly one problem,
 * containing the text in the row. This works only while the base bank stays sound and a mutation
 * breaks a single rule. BankValidator::Folded is checked apart from the rest, on plain strings.
 */
#include "data/bank_validator.h"

#include "../data/shipped_categories.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A picture tree with the few pictures the small bank below names, each its own drawing, and
// one copy of a drawing under another name.
class PictureTree {
public:
    // The process id keeps test processes that run side by side out of each other's folder. Within
    // one process the path is the same each time, so two trees must not be alive together: the
    // first to be destroyed would delete the other's files.
    PictureTree() : root(fs::temp_directory_path() / ("trivexa_bank_" + std::to_string(::getpid())))
    {
        // The bytes contain the picture's own name, so no two of these files count as the same
        // drawing. The folder spelling "Acitivity" also appears in the expected messages, so both
        // have to change together.
        for (const char* picture :
             {"Flag/india", "Flag/japan", "Acitivity/swimming", "Acitivity/goggles", "Acitivity/pool"})
            Write(picture, std::string("png of ") + picture);
        // Holds the same bytes as swimming.png. No question of the small bank names it, so it
        // causes no problem until a fault case points a question at it.
        Write("Acitivity/swimming_copy", "png of Acitivity/swimming");
    }
    ~PictureTree() { fs::remove_all(root); }

    fs::path root;

private:
    void Write(const std::string& picture, const std::string& bytes)
    {
        // The picture name includes its folder, so for "Flag/india" this makes root/Flag. It must
        // come first, because an ofstream creates a file but not the folders above it.
        fs::create_directories((root / picture).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before a validator reads the file.
        std::ofstream(root / (picture + ".png")) << bytes;
    }
};

// Returns a new bank on each call, so a mutation in one test can't reach another. It has lists of
// all three styles: pictures, spellings and text. The flag list has two rows because the cases
// about repeats and number order need a second one.
Question SmallBank()
{
    Question bank;
    bank.pictureLists["FlagQuestion"] = {
        {1, "India", "Niger", "Ireland", "Italy", "India", "india"},
        {2, "Palau", "Japan", "Bangladesh", "Laos", "Japan", "japan"},
    };
    bank.spellingLists["ActivityQuestion"] = {{1, "SWIMMING", "swimming"}};
    bank.spellingLists["PicsAndWorldQuestion"] = {{1, "GOGGLES", "goggles"}};
    // The correct answer "Helium" must not occur in the question text, or the bank would already
    // have a problem of its own.
    bank.textLists["ScienceQuestion"] = {
        {1, "Oxygen", "Helium", "Neon", "Argon", "Helium", "Which gas makes a balloon float?"}};
    return bank;
}

// If this fails, look here before the fault cases: they would fail as well, with a message more
// than they expect.
TEST(BankValidator, SoundBankHasNoProblems)
{
    PictureTree pictures;
    EXPECT_THAT(BankValidator(ShippedCategories(), pictures.root).Check(SmallBank()), IsEmpty());
}

// One way to spoil the bank. The name becomes the end of the test's name, so it must be unique and
// made of letters and digits; reported is a part of the message, not all of it.
struct Fault {
    const char* name;
    std::function<void(Question&)> make;
    const char* reported;
};

class BankValidatorFault : public ::testing::TestWithParam<Fault> {};

TEST_P(BankValidatorFault, IsReportedWithItsPlace)
{
    PictureTree pictures;
    Question bank = SmallBank();
    GetParam().make(bank);
    // ElementsAre with a single matcher also fails on a second problem, so a fault that sets off
    // two checks doesn't pass.
    EXPECT_THAT(BankValidator(ShippedCategories(), pictures.root).Check(bank),
                ElementsAre(HasSubstr(GetParam().reported)));
}

// Capitals and accents go, even together as in "MBAPPÉ", and so do spaces at the ends. The inner
// space of "ca va" and the sign in "3 × 4" stay, and a text of spaces alone folds to nothing.
TEST(BankValidator, FoldsCaseAccentsAndOuterSpacesOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Pelé", "pele"},   {" Röntgen ", "rontgen"}, {"MBAPPÉ", "mbappe"},     {"Łódź", "lodz"},
        {"Ça Va", "ca va"}, {"3 × 4", "3 × 4"},       {"São Tomé", "sao tome"}, {"   ", ""},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(BankValidator::Folded(text), folded) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BankValidatorFault,
    ::testing::Values(
        Fault{"CorrectAnsNotOffered", [](Question& b) { b.pictureLists["FlagQuestion"][0].CorrectAns = "india"; },
              "FlagQuestion 1: CorrectAns \"india\" is not one of the answers"},
        Fault{"CorrectAnsWithSpace", [](Question& b) { b.textLists["ScienceQuestion"][0].CorrectAns = "Helium "; },
              "ScienceQuestion 1: CorrectAns"},
        Fault{"TwoEqualAnswers", [](Question& b) { b.pictureLists["FlagQuestion"][1].Answer4 = "Palau"; },
              "FlagQuestion 2: Answer1 and Answer4 are both \"Palau\""},
        Fault{"AnswersDifferingInCaseOnly", [](Question& b) { b.pictureLists["FlagQuestion"][1].Answer4 = "palau"; },
              "FlagQuestion 2: Answer1 and Answer4 are both \"Palau\""},
        Fault{"AnswersDifferingInAccentsOnly",
              [](Question& b) {
                  // Both answers fold to "neon" although one has an accent and the other a leading
                  // space. The message quotes Answer1 as it is written in the bank.
                  b.textLists["ScienceQuestion"][0].Answer1 = "Néon";
                  b.textLists["ScienceQuestion"][0].Answer3 = " neon";
              },
              "ScienceQuestion 1: Answer1 and Answer3 are both \"Néon\""},
        Fault{"QuestionGivingItsAnswerAway",
              [](Question& b) {
                  // The answer is "Helium" but the text has "helium:", so the search must overlook
                  // case and find the word next to punctuation.
                  b.textLists["ScienceQuestion"][0].Question = "Which gas makes a balloon float: helium?";
              },
              "ScienceQuestion 1: the question gives its answer \"Helium\" away"},
        Fault{"EmptyAnswer", [](Question& b) { b.textLists["ScienceQuestion"][0].Answer3 = ""; },
              "ScienceQuestion 1: Answer3 is empty"},
        Fault{"EmptyQuestionText", [](Question& b) { b.textLists["ScienceQuestion"][0].Question = ""; },
              "ScienceQuestion 1: Question is empty"},
        Fault{"SmallLetters", [](Question& b) { b.spellingLists["ActivityQuestion"][0].Answer = "Swimming"; },
              "ActivityQuestion 1: Answer \"Swimming\" is not 1 to 26 capitals"},
        Fault{"SpaceInWord", [](Question& b) { b.spellingLists["PicsAndWorldQuestion"][0].Answer = "SWIM MER"; },
              "PicsAndWorldQuestion 1: Answer"},
        Fault{"EmptyWord", [](Question& b) { b.spellingLists["ActivityQuestion"][0].Answer = ""; },
              "ActivityQuestion 1: Answer \"\" is not"},
        Fault{"WordOf27Letters",
              [](Question& b) { b.spellingLists["ActivityQuestion"][0].Answer = std::string(27, 'A'); },
              "is not 1 to 26 capitals"},
        Fault{"MissingPicture", [](Question& b) { b.pictureLists["FlagQuestion"][1].IMGName = "jamaica"; },
              "FlagQuestion 2: picture Flag/jamaica.png is missing"},
        // Pics and World is looked up in the Activity folder, not in a folder of its own name.
        Fault{"PicsAndWorldPictureOutsideActivity",
              [](Question& b) { b.spellingLists["PicsAndWorldQuestion"][0].IMGName = "india"; },
              "PicsAndWorldQuestion 1: picture Acitivity/india.png is missing"},
        Fault{"PictureNameLeavingItsFolder",
              [](Question& b) { b.pictureLists["FlagQuestion"][0].IMGName = "../Acitivity/swimming"; },
              "FlagQuestion 1: IMGName \"../Acitivity/swimming\" is not a lower-case picture name"},
        Fault{"RepeatedPicture",
              [](Question& b) {
                  b.pictureLists["FlagQuestion"][1] = b.pictureLists["FlagQuestion"][0];
                  // The copied row still has number 1. Setting it to 2 keeps the number check
                  // quiet, so the repeated picture is the one problem left.
                  b.pictureLists["FlagQuestion"][1].No = 2;
              },
              "FlagQuestion 2: repeats the picture Flag/india.png of FlagQuestion 1"},
        // Pics and World shares Activity's folder, but none of its pictures.
        Fault{"PictureOfAnotherList",
              [](Question& b) { b.spellingLists["PicsAndWorldQuestion"][0].IMGName = "swimming"; },
              "PicsAndWorldQuestion 1: repeats the picture Acitivity/swimming.png of ActivityQuestion 1"},
        Fault{"SameDrawingUnderAnotherName",
              [](Question& b) { b.spellingLists["PicsAndWorldQuestion"][0].IMGName = "swimming_copy"; },
              "PicsAndWorldQuestion 1: picture Acitivity/swimming_copy.png is the same drawing as "
              "Acitivity/swimming.png of ActivityQuestion 1"},
        Fault{"RepeatedWord",
              [](Question& b) {
                  // Takes number 2 and a picture with a drawing of its own, so nothing but the
                  // word is repeated.
                  b.spellingLists["ActivityQuestion"].push_back({2, "SWIMMING", "pool"});
              },
              "ActivityQuestion 2: repeats \"SWIMMING\""},
        Fault{"RepeatedQuestionText",
              [](Question& b) {
                  b.textLists["ScienceQuestion"].push_back(b.textLists["ScienceQuestion"][0]);
                  // As with the repeated picture, the copy needs the next number or a second
                  // problem would be reported.
                  b.textLists["ScienceQuestion"][1].No = 2;
              },
              "ScienceQuestion 2: repeats"},
        Fault{"NumberOutOfStep", [](Question& b) { b.pictureLists["FlagQuestion"][1].No = 5; },
              "FlagQuestion 2: No is 5"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
