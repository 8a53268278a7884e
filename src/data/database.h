#pragma once

#include <string>

#include "data/category_entity.h"
#include "data/category_table.h"
#include "data/question.h"

// The category catalogue over the category table and the one question bank. Category numbers
// run 1..CategoryCount().
class Database {
public:
    // The bank every reader goes through; the start-up director sets it. Not owned.
    static void SetQuestionBank(const Question* bank);
    static const Question* QuestionBank();
    // The table every reader goes through; the scene sets it. Not owned.
    static void SetCategoryTable(const CategoryTable* table);
    static const CategoryTable* Categories();

    // The category numbered `num`; nullptr outside the table or with no table set.
    static const CategoryEntity* CategoryOf(int num);
    // Categories in the table; 0 with no table set.
    static int CategoryCount();

    // Display name; empty for a category the table leaves unnamed and for unknown numbers.
    static std::string GetName(int num);
    // Entries of the category's list; 0 for unknown numbers or with no bank set.
    static int GetNoOfQuestion(int num);
    // Index of the category's last level, its questions laid out over the record's level sizes.
    static int GetNoOfSubLevel(int num);
    // Pictures the picture cache holds when complete (the lists downloaded at start).
    static int TotleNoOfQuestion();

private:
    static const Question* question_;
    static const CategoryTable* categories_;
};
