#pragma once

#include <string>
#include <vector>

#include "data/record/redeem_entity.h"

namespace trivexa::server {

// The gift-card values a redemption may ask for, per region, from the shipped redemption settings.
class GiftCardValues {
public:
    GiftCardValues() = default;
    GiftCardValues(std::vector<int> rupees, std::vector<int> dollars)
        : rupees_(std::move(rupees)), dollars_(std::move(dollars))
    {
    }

    // Reads the redemption settings file; false with a reason when it is missing or broken.
    static bool ReadSettings(const std::string& path, RedeemEntity* out, std::string& error);
    static GiftCardValues FromSettings(const RedeemEntity& settings);

    bool Offers(bool is_indian, int value) const;

private:
    std::vector<int> rupees_;
    std::vector<int> dollars_;
};

}  // namespace trivexa::server
