#include "data/bank_validator.h"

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

// A picture tree with the few pictures the small bank below names.
class PictureTree {
public:
    PictureTree()
        : root(fs::temp_directory_path() / ("trivexa_bank_" + std::to_string(::getpid())))
    {
        for (const char* picture : {"Flag/india", "Flag/japan", "Acitivity/swimming"}) {
            fs::create_directories((root / picture).parent_path());
            std::ofstream(root / (std::string(picture) + ".png")) << "png";
        }
    }
    ~PictureTree() { fs::remove_all(root); }

    fs::path root;
};

Question SmallBank()
{
    Question bank;
    bank.FlagQuestion = {
        {1, "India", "Niger", "Ireland", "Italy", "India", "india"},
        {2, "Palau", "Japan", "Bangladesh", "Laos", "Japan", "japan"},
    };
    bank.ActivityQuestion = {{1, "SWIMMING", "swimming"}};
    bank.PicsAndWorldQuestion = {{1, "SWIMMER", "swimming"}};
    bank.ScienceQuestion = {{1, "Oxygen", "Helium", "Neon", "Argon", "Helium",
                             "Which gas makes a balloon float?"}};
    return bank;
}

TEST(BankValidator, SoundBankHasNoProblems)
{
    PictureTree pictures;
    EXPECT_THAT(BankValidator(pictures.root).Check(SmallBank()), IsEmpty());
}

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
    EXPECT_THAT(BankValidator(pictures.root).Check(bank), ElementsAre(HasSubstr(GetParam().reported)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BankValidatorFault,
    ::testing::Values(
        Fault{"CorrectAnsNotOffered", [](Question& b) { b.FlagQuestion[0].CorrectAns = "india"; },
              "FlagQuestion 1: CorrectAns \"india\" is not one of the answers"},
        Fault{"CorrectAnsWithSpace", [](Question& b) { b.ScienceQuestion[0].CorrectAns = "Helium "; },
              "ScienceQuestion 1: CorrectAns"},
        Fault{"TwoEqualAnswers", [](Question& b) { b.FlagQuestion[1].Answer4 = "Palau"; },
              "FlagQuestion 2: Answer1 and Answer4 are both \"Palau\""},
        Fault{"EmptyAnswer", [](Question& b) { b.ScienceQuestion[0].Answer3 = ""; },
              "ScienceQuestion 1: Answer3 is empty"},
        Fault{"EmptyQuestionText", [](Question& b) { b.ScienceQuestion[0].Question = ""; },
              "ScienceQuestion 1: Question is empty"},
        Fault{"SmallLetters", [](Question& b) { b.ActivityQuestion[0].Answer = "Swimming"; },
              "ActivityQuestion 1: Answer \"Swimming\" is not 1 to 26 capitals"},
        Fault{"SpaceInWord", [](Question& b) { b.PicsAndWorldQuestion[0].Answer = "SWIM MER"; },
              "PicsAndWorldQuestion 1: Answer"},
        Fault{"EmptyWord", [](Question& b) { b.ActivityQuestion[0].Answer = ""; },
              "ActivityQuestion 1: Answer \"\" is not"},
        Fault{"WordOf27Letters",
              [](Question& b) { b.ActivityQuestion[0].Answer = std::string(27, 'A'); },
              "is not 1 to 26 capitals"},
        Fault{"MissingPicture", [](Question& b) { b.FlagQuestion[1].IMGName = "jamaica"; },
              "FlagQuestion 2: picture Flag/jamaica.png is missing"},
        // Pics and World is looked up in the Activity folder, not in a folder of its own name.
        Fault{"PicsAndWorldPictureOutsideActivity",
              [](Question& b) { b.PicsAndWorldQuestion[0].IMGName = "india"; },
              "PicsAndWorldQuestion 1: picture Acitivity/india.png is missing"},
        Fault{"PictureNameLeavingItsFolder",
              [](Question& b) { b.FlagQuestion[0].IMGName = "../Acitivity/swimming"; },
              "FlagQuestion 1: IMGName \"../Acitivity/swimming\" is not a lower-case picture name"},
        Fault{"RepeatedPicture", [](Question& b) { b.FlagQuestion[1] = b.FlagQuestion[0]; b.FlagQuestion[1].No = 2; },
              "FlagQuestion 2: repeats \"india\""},
        Fault{"RepeatedWord",
              [](Question& b) { b.ActivityQuestion.push_back({2, "SWIMMING", "swimming"}); },
              "ActivityQuestion 2: repeats \"SWIMMING\""},
        Fault{"RepeatedQuestionText",
              [](Question& b) {
                  b.ScienceQuestion.push_back(b.ScienceQuestion[0]);
                  b.ScienceQuestion[1].No = 2;
              },
              "ScienceQuestion 2: repeats"},
        Fault{"NumberOutOfStep", [](Question& b) { b.FlagQuestion[1].No = 5; },
              "FlagQuestion 2: No is 5"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

} // namespace
