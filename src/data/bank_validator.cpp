#include "data/bank_validator.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace {

using Problems = std::vector<std::string>;

std::string Place(const std::string& list, std::size_t index)
{
    return list + " " + std::to_string(index + 1);
}

void CheckNumber(const std::string& where, int no, std::size_t index, Problems& problems)
{
    if (no != static_cast<int>(index) + 1)
        problems.push_back(where + ": No is " + std::to_string(no));
}

void CheckFilled(const std::string& where, const std::string& field, const std::string& value,
                 Problems& problems)
{
    if (value.empty())
        problems.push_back(where + ": " + field + " is empty");
}

void CheckAnswers(const std::string& where, const std::array<const std::string*, 4>& answers,
                  const std::string& correct, Problems& problems)
{
    for (std::size_t i = 0; i < answers.size(); ++i) {
        CheckFilled(where, "Answer" + std::to_string(i + 1), *answers[i], problems);
        for (std::size_t j = i + 1; j < answers.size(); ++j)
            if (*answers[i] == *answers[j])
                problems.push_back(where + ": Answer" + std::to_string(i + 1) + " and Answer" +
                                   std::to_string(j + 1) + " are both \"" + *answers[i] + "\"");
    }
    bool offered = std::any_of(answers.begin(), answers.end(),
                               [&](const std::string* answer) { return *answer == correct; });
    if (!offered)
        problems.push_back(where + ": CorrectAns \"" + correct + "\" is not one of the answers");
}

// Repeats are found by a key per question: the picture, the word or the question text.
void CheckRepeat(const std::string& where, const std::string& key, std::set<std::string>& seen,
                 Problems& problems)
{
    if (!key.empty() && !seen.insert(key).second)
        problems.push_back(where + ": repeats \"" + key + "\"");
}

bool IsSpellable(const std::string& word)
{
    return !word.empty() && word.size() <= BankValidator::MaxWordLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The name becomes a file path and a web address, so it may hold nothing that leaves its folder.
bool IsPictureName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

} // namespace

BankValidator::BankValidator(std::filesystem::path pictureRoot)
    : pictureRoot(std::move(pictureRoot))
{
}

std::vector<std::string> BankValidator::Check(const Question& bank) const
{
    Problems problems;
    CheckPictureList("PlantQuestion", "Plant", bank.PlantQuestion, problems);
    CheckPictureList("MuseumQuestion", "MUSEUM", bank.MuseumQuestion, problems);
    CheckPictureList("IndianHistoryQuestion", "IndianHistory", bank.IndianHistoryQuestion, problems);
    CheckPictureList("FoodQuestion", "Food", bank.FoodQuestion, problems);
    CheckPictureList("FlagQuestion", "Flag", bank.FlagQuestion, problems);
    CheckSpellingList("FruitAndWordsQuestion", "FruitAndWorld", bank.FruitAndWordsQuestion, problems);
    CheckPictureList("LogoQuestion", "Logo", bank.LogoQuestion, problems);
    CheckPictureList("WorldDiscoveryQuestion", "WorldDiscovery", bank.WorldDiscoveryQuestion, problems);
    CheckSpellingList("ActivityQuestion", "Acitivity", bank.ActivityQuestion, problems);
    CheckSpellingList("AnimalAndWorldQuestion", "AnimalAndWorld", bank.AnimalAndWorldQuestion, problems);
    CheckTextList("GeneralKnowledgeQuestion", bank.GeneralKnowledgeQuestion, problems);
    // Pics and World has no folder of its own: it shows pictures of the Activity folder.
    CheckSpellingList("PicsAndWorldQuestion", "Acitivity", bank.PicsAndWorldQuestion, problems);
    CheckTextList("ScienceQuestion", bank.ScienceQuestion, problems);
    CheckTextList("SoccerQuestion", bank.SoccerQuestion, problems);
    CheckTextList("SportsQuestion", bank.SportsQuestion, problems);
    return problems;
}

void BankValidator::CheckPictureList(const std::string& name, const std::string& folder,
                                     const std::vector<QuestionEntity>& list,
                                     Problems& problems) const
{
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QuestionEntity& q = list[i];
        std::string where = Place(name, i);
        CheckNumber(where, q.No, i, problems);
        CheckAnswers(where, {&q.Answer1, &q.Answer2, &q.Answer3, &q.Answer4}, q.CorrectAns, problems);
        CheckPicture(where, folder, q.IMGName, problems);
        CheckRepeat(where, q.IMGName, seen, problems);
    }
}

void BankValidator::CheckSpellingList(const std::string& name, const std::string& folder,
                                      const std::vector<AlphabateEntity>& list,
                                      Problems& problems) const
{
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AlphabateEntity& q = list[i];
        std::string where = Place(name, i);
        CheckNumber(where, q.No, i, problems);
        if (!IsSpellable(q.Answer))
            problems.push_back(where + ": Answer \"" + q.Answer + "\" is not 1 to 26 capitals A-Z");
        CheckPicture(where, folder, q.IMGName, problems);
        CheckRepeat(where, q.Answer, seen, problems);
    }
}

void BankValidator::CheckTextList(const std::string& name, const std::vector<QueAnsEntity>& list,
                                  Problems& problems) const
{
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QueAnsEntity& q = list[i];
        std::string where = Place(name, i);
        CheckNumber(where, q.No, i, problems);
        CheckFilled(where, "Question", q.Question, problems);
        CheckAnswers(where, {&q.Answer1, &q.Answer2, &q.Answer3, &q.Answer4}, q.CorrectAns, problems);
        CheckRepeat(where, q.Question, seen, problems);
    }
}

void BankValidator::CheckPicture(const std::string& where, const std::string& folder,
                                 const std::string& imgName, Problems& problems) const
{
    if (!IsPictureName(imgName)) {
        problems.push_back(where + ": IMGName \"" + imgName + "\" is not a lower-case picture name");
        return;
    }
    std::filesystem::path file = pictureRoot / folder / (imgName + ".png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        problems.push_back(where + ": picture " + folder + "/" + imgName + ".png is missing");
}
