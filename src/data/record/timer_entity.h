#pragma once

// One level's cool-down.
struct TimerEntity {
    int LevelTime = 0;  // seconds left on the lock; 0 or less means the level can be played
};
