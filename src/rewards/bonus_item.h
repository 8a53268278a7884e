#pragma once

// The prizes of a scratch card; the value also indexes the card's prize pictures.
enum class BonusItem { None = 0, Hint = 1, Life = 2, Bomb = 3, Pass = 4, Coin = 5 };
