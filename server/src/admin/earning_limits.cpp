#include "admin/earning_limits.h"

#include <algorithm>
#include <vector>

namespace trivexa::server {

namespace {

double Largest(const std::optional<std::vector<int>>& offers)
{
    if (!offers || offers->empty()) return 0;
    return *std::max_element(offers->begin(), offers->end());
}

double PerHour(int coins_per_unit)
{
    return coins_per_unit > 0 ? EarningLimits::MostCoinsPerSecond() * 3600 / coins_per_unit : 0;
}

}  // namespace

EarningLimits::EarningLimits(const RedeemEntity& settings)
    : most_rupees_at_once_(Largest(settings.ruppesList)),
      most_dollars_at_once_(Largest(settings.dollerList)),
      rupees_per_hour_(PerHour(settings.oneRuppesToCoin)),
      dollars_per_hour_(PerHour(settings.oneDollerToCoin))
{
}

double EarningLimits::MostCoinsPerSecond()
{
    // One screen at a time, so the fastest source bounds play; the paid chests cost more than
    // they pay and are left out.
    double chest = kChestCoinsMost / (kChestOpeningsPerCoins * kChestOpeningSeconds);
    double scratch = kScratchCoinsMost / kScratchCardSeconds;
    double level = kCoinsPerQuestion / kQuestionSeconds;
    return std::max({chest, scratch, level});
}

}  // namespace trivexa::server
