/*
 * Condenses a player's stored record into one JSON object, with per-category level counts and
 * medal totals added up from the record's lists.
 */
#include "admin/player_summary.h"

#include <numeric>

namespace trivexa::server {

namespace {

int Sum(const std::vector<int>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

}  // namespace

nlohmann::json PlayerSummary::Of(const DBEntity& record)
{
    nlohmann::json levels = nlohmann::json::array();
    for (size_t index = 0; index < record.NoOfSubLevel.size(); ++index) {
        const SubLevelEntity& category = record.NoOfSubLevel[index];
        // Categories are numbered from 1, so index 0 becomes category 1.
        levels.push_back(
            {{"category", index + 1}, {"finished", category.CompletedSubLevel}, {"levels", category.NoOfLevel.size()}});
    }
    // A record without achievements still gets all three medal keys, each 0, so a reader need not
    // test for them.
    nlohmann::json medals = {{"bronze", 0}, {"silver", 0}, {"gold", 0}};
    if (record.achiveValue) {
        medals["bronze"] = Sum(record.achiveValue->bronzeAchive);
        medals["silver"] = Sum(record.achiveValue->silverAchive);
        medals["gold"] = Sum(record.achiveValue->goldAchive);
    }
    return {{"coins", record.Coin},
            {"doller", record.Doller},
            {"lives", record.Life},
            {"levels", std::move(levels)},
            {"medals", std::move(medals)}};
}

}  // namespace trivexa::server
