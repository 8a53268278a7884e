#pragma once

#include <optional>
#include <vector>

#include "data/record/achivement_entity.h"
#include "data/record/chest_entity.h"
#include "data/record/sub_level_entity.h"

// The whole player record, saved as one JSON document. Field order is the JSON key order.
// LevelQuestion, ChestItem_Save and achiveValue are absent until the record is filled.
struct DBEntity {
    int DownloadCounter = 0;  // carried, never read
    int DownloadSize = 0;     // pictures in a complete picture cache
    int Coin = 0;
    int Life = 0;
    int Bomb = 0;
    int Hint = 0;
    int Pass = 0;
    float Doller = 0;  // money balance in the player's region's currency
    int TotleCategory = 0;
    int TimeValue = 0;                              // seconds of every cool-down
    std::optional<std::vector<int>> LevelQuestion;  // questions per level; the last entry repeats
    int CompletedQuestion = 0;                      // carried, never read
    std::vector<SubLevelEntity> NoOfSubLevel;       // progress by category index
    int SilverChest = 0;  // carried, never read: the silver chest is paid with an advertisement
    int BillionareChest = 0;
    int GoldenChest = 0;
    int LegendaryChest = 0;
    std::optional<ChestEntity> ChestItem_Save;
    int totleAchive = 0;
    std::vector<int> achivePercentage;  // bronze, silver and gold steps in right answers
    std::optional<AchivementEntity> achiveValue;
    int adsTimer = 0;  // seconds left on the energy-advertisement cool-down
};
