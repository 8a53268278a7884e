#pragma once

#include <string>

// A text question with four answers.
struct QueAnsEntity {
    int No = 0;  // serial number in its list; not read by the game
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    std::string Answer4;
    std::string CorrectAns;  // equal, character for character, to one of the answers
    std::string Question;
};
