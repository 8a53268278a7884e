#pragma once

#include <string>

#include "data/question.h"

// The category catalogue over the one question bank. Category numbers run 1..15.
class Database {
public:
    // The bank every reader goes through; the start-up director sets it. Not owned.
    static void SetQuestionBank(const Question* bank);
    static const Question* QuestionBank();

    // Display name; empty for 15 and for any number outside 1..14.
    static std::string GetName(int num);
    // Entries of the category's list; 0 for numbers outside 1..15 or with no bank set.
    static int GetNoOfQuestion(int num);
    // Index of the category's last level, its questions laid out over the record's level sizes.
    static int GetNoOfSubLevel(int num);
    // Pictures the picture cache holds when complete (the ten lists downloaded at start).
    static int TotleNoOfQuestion();

private:
    static const Question* question_;
};
