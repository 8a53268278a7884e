#pragma once

#include <vector>

// Medal counts by category index, worked out again each time the achievements are shown.
struct AchivementEntity {
    std::vector<int> bronzeAchive;
    std::vector<int> silverAchive;
    std::vector<int> goldAchive;
};
