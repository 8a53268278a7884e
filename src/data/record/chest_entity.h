#pragma once

#include <vector>

// Chest openings since each kind's last coin prize: 0 silver, 1 billionaire, 2 golden, 3 legendary.
struct ChestEntity {
    std::vector<int> Save_Items;
};
