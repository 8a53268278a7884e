#pragma once

#include "data/record/redeem_entity.h"

namespace trivexa::server {

// The most money play can add to a player's `Doller`, worked out from the game's own values.
// Money rises only when coins are converted, one coin offer at a time; coins come from play
// (levels, the scratch card, the chests). docs/server.md shows the sums.
class EarningLimits {
public:
    // The game's values that bound what play pays. They live in the game's code, which the
    // server does not link; keep them in step with it.
    static constexpr double kChestCoinsMost = 99;        // a silver chest's coin opening
    static constexpr int kChestOpeningsPerCoins = 5;     // every fifth opening pays coins
    static constexpr double kChestOpeningSeconds = 2.5;  // 2 s advertisement overlay + 0.5 s close
    static constexpr double kScratchCoinsMost = 6;       // both prizes coins, 3 each
    static constexpr double kScratchCardSeconds = 2.0;   // three 0.5 s waits + 0.5 s of scratching
    static constexpr double kCoinsPerQuestion = 2;
    static constexpr double kQuestionSeconds = 1.5;  // 0.5 s to the tick + 1 s to the next

    EarningLimits() = default;
    explicit EarningLimits(const RedeemEntity& settings);

    // The largest coin offer's money: the most one conversion, and so one step of play, adds.
    double MostAtOnce(bool is_indian) const { return is_indian ? most_rupees_at_once_ : most_dollars_at_once_; }
    // Money an hour of the fastest play can earn, converted at the region's rate.
    double MostPerHour(bool is_indian) const { return is_indian ? rupees_per_hour_ : dollars_per_hour_; }
    // Coins a second of the fastest source: the silver chest.
    static double MostCoinsPerSecond();

private:
    double most_rupees_at_once_ = 0;
    double most_dollars_at_once_ = 0;
    double rupees_per_hour_ = 0;
    double dollars_per_hour_ = 0;
};

}  // namespace trivexa::server
