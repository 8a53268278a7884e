/*
 * Answers questions about categories by joining two borrowed pointers, the category table and the
 * question bank, which are shared by all callers. Both have to be set first; until then lookups
 * give nullptr, an empty name or 0. Level counts also need the player store, since the level sizes
 * come from its record.
 */
#include "data/database.h"

#include <stdexcept>

#include "data/database_entity.h"

const Question* Database::question_ = nullptr;
const CategoryTable* Database::categories_ = nullptr;

void Database::SetQuestionBank(const Question* bank) { question_ = bank; }

const Question* Database::QuestionBank() { return question_; }

void Database::SetCategoryTable(const CategoryTable* table) { categories_ = table; }

const CategoryTable* Database::Categories() { return categories_; }

const CategoryEntity* Database::CategoryOf(int num)
{
    return categories_ == nullptr ? nullptr : categories_->Find(num);
}

int Database::CategoryCount() { return categories_ == nullptr ? 0 : categories_->Count(); }

std::string Database::GetName(int num)
{
    const CategoryEntity* category = CategoryOf(num);
    return category == nullptr ? "" : category->name;
}

int Database::GetNoOfQuestion(int num)
{
    const CategoryEntity* category = CategoryOf(num);
    if (question_ == nullptr || category == nullptr) return 0;
    return static_cast<int>(question_->Count(*category));
}

// With sizes 10 and 15 and 45 questions the sums run 10, 25, 40, 55, so the last level is index 3.
// The loop body runs before the test, so a category without questions still gets level 0. An empty
// size list makes levelQuestion throw.
int Database::GetNoOfSubLevel(int num)
{
    const int total = GetNoOfQuestion(num);
    const int last = DatabaseEntity::levelQuestionList() - 1;
    // Wider than int, so adding sizes cannot overflow before the total is reached.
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

int Database::TotleNoOfQuestion()
{
    if (question_ == nullptr || categories_ == nullptr) return 0;
    std::size_t pictures = 0;
    for (const CategoryEntity* category : categories_->Downloads()) pictures += question_->Count(*category);
    return static_cast<int>(pictures);
}
