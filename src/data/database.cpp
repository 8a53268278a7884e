#include "data/database.h"

#include <array>
#include <stdexcept>

#include "data/database_entity.h"
#include "data/question_name.h"

const Question* Database::question_ = nullptr;

void Database::SetQuestionBank(const Question* bank) {
    question_ = bank;
}

const Question* Database::QuestionBank() {
    return question_;
}

std::string Database::GetName(int num) {
    // Category 15 has no display name: its rows and medal texts show none.
    static const std::array<const char*, 14> names = {
        "Logo",    "Pics and World", "Animals and World", "Food",           "Fruit and World",
        "General Knowledge", "Indian History", "Museum",   "National Flag", "Plant",
        "Science", "Soccer",         "Sports",            "World Discovery",
    };
    if (num < 1 || num > static_cast<int>(names.size())) return "";
    return names[num - 1];
}

int Database::GetNoOfQuestion(int num) {
    if (question_ == nullptr) return 0;
    const Question& bank = *question_;
    switch (static_cast<QuestionName>(num)) {
    case QuestionName::Logo: return static_cast<int>(bank.LogoQuestion.size());
    case QuestionName::PicsAndWorld: return static_cast<int>(bank.PicsAndWorldQuestion.size());
    case QuestionName::AnimalAndWorld: return static_cast<int>(bank.AnimalAndWorldQuestion.size());
    case QuestionName::Food: return static_cast<int>(bank.FoodQuestion.size());
    case QuestionName::FruitAndWorld: return static_cast<int>(bank.FruitAndWordsQuestion.size());
    case QuestionName::GeneralKnowledge: return static_cast<int>(bank.GeneralKnowledgeQuestion.size());
    case QuestionName::IndianHistory: return static_cast<int>(bank.IndianHistoryQuestion.size());
    case QuestionName::Museum: return static_cast<int>(bank.MuseumQuestion.size());
    case QuestionName::NationalFlag: return static_cast<int>(bank.FlagQuestion.size());
    case QuestionName::Plant: return static_cast<int>(bank.PlantQuestion.size());
    case QuestionName::Science: return static_cast<int>(bank.ScienceQuestion.size());
    case QuestionName::Soccer: return static_cast<int>(bank.SoccerQuestion.size());
    case QuestionName::Sports: return static_cast<int>(bank.SportsQuestion.size());
    case QuestionName::WorldDiscovery: return static_cast<int>(bank.WorldDiscoveryQuestion.size());
    case QuestionName::Activity: return static_cast<int>(bank.ActivityQuestion.size());
    }
    return 0;
}

int Database::GetNoOfSubLevel(int num) {
    const int total = GetNoOfQuestion(num);
    const int last = DatabaseEntity::levelQuestionList() - 1;
    long long sum = 0;
    int i = -1;
    do {
        ++i;
        const int size = DatabaseEntity::levelQuestion(i > last ? last : i);
        sum += size;
        // Past the array the last size repeats: one of 0 or less would never reach the total.
        if (sum < total && i >= last && size <= 0) {
            throw std::invalid_argument("the last level size must be above 0, found " + std::to_string(size));
        }
    } while (sum < total);
    return i;
}

int Database::TotleNoOfQuestion() {
    if (question_ == nullptr) return 0;
    const Question& bank = *question_;
    const std::size_t pictures = bank.ActivityQuestion.size() + bank.AnimalAndWorldQuestion.size() +
                                 bank.FlagQuestion.size() + bank.FoodQuestion.size() +
                                 bank.FruitAndWordsQuestion.size() + bank.IndianHistoryQuestion.size() +
                                 bank.LogoQuestion.size() + bank.MuseumQuestion.size() +
                                 bank.PlantQuestion.size() + bank.WorldDiscoveryQuestion.size();
    return static_cast<int>(pictures);
}
