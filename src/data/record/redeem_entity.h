#pragma once

#include <optional>
#include <string>
#include <vector>

// Redemption tuning shipped with the game, plus two values that last only while it runs.
// Never saved with the player record.
struct RedeemEntity {
    bool IsIndian = false;  // money shown and redeemed in rupees, else dollars
    std::optional<std::string> MobileNo;
    int oneRuppesToCoin = 0;
    int oneDollerToCoin = 0;
    std::optional<std::vector<int>> ruppesList;         // by offer row
    std::optional<std::vector<int>> dollerList;         // by offer row
    std::optional<std::vector<int>> voucherRuppesList;  // by gift-card position
    std::optional<std::vector<int>> voucherdollerList;  // by gift-card position
};
