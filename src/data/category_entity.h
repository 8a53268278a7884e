#pragma once

#include <string>

#include "data/quiz_style.h"

// One row of the category table (assets/categories.json): everything the game knows about a
// category beyond its questions.
struct CategoryEntity {
    int number = 0;     // 1..N: the record, the level list and play key on it (index = number - 1)
    std::string name;   // the catalogue's display name; may be empty
    std::string label;  // the name under its tile, in level rows and medal texts
    std::string bank;   // its list in the question bank ("LogoQuestion")
    QuizStyle style = QuizStyle::None;
    std::string folder;  // picture folder in the cache and on the server; empty for text
    int download = 0;    // place in the start-up download order; 0 for not downloaded at start
    std::string tile;    // tile art, relative to the assets folder
};
