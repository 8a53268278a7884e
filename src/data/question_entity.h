#pragma once

#include <string>

// A picture question with four answers.
struct QuestionEntity {
    int No = 0;  // serial number in its list; not read by the game
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    std::string Answer4;
    std::string CorrectAns;  // equal, character for character, to one of the answers
    std::string IMGName;     // picture file name without ".png" in the category's folder
};
