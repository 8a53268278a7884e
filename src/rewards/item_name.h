#pragma once

// What a chest can hold.
enum class ItemName { bomb = 0, hint = 1, pass = 2, life = 3, coin = 4 };
