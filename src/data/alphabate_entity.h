#pragma once

#include <string>

// A spelling question: the player spells the pictured word.
struct AlphabateEntity {
    int No = 0;  // serial number in its list; not read by the game
    std::string Answer;
    std::string IMGName;  // picture file name without ".png" in the category's folder
};
