#pragma once

// The four chests; the value is also the index of the chest's opening counter.
enum class ChestName { silver = 0, billionare = 1, golden = 2, legendary = 3 };
