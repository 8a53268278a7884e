#pragma once

#include <vector>

#include "data/record/timer_entity.h"

// Progress of one category. The three lists always have the same length: the category's levels.
struct SubLevelEntity {
    int CompletedSubLevel = 0;       // levels finished in order; levels 0..CompletedSubLevel are open
    int CompletedSubQuestion = 0;    // right answers in the category; also where play goes on
    std::vector<int> NoOfLevel;      // questions of each level
    std::vector<int> CompleteLevel;  // right answers given in each level
    std::vector<TimerEntity> LevelTimer;
};
