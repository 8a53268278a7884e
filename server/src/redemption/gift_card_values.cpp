/*
 * Loads the redemption settings and answers whether a region offers a given gift-card value.
 * ReadSettings parses the file, FromSettings keeps its two lists, and Offers searches the one for
 * the region.
 */
#include "redemption/gift_card_values.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/record/redeem_json.h"

namespace trivexa::server {

bool GiftCardValues::ReadSettings(const std::string& path, RedeemEntity* out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read redemption settings " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    RedeemEntity settings;
    if (!RedeemJson::Read(text.str(), settings, error)) {
        error = path + ": " + error;
        return false;
    }
    *out = settings;
    return true;
}

GiftCardValues GiftCardValues::FromSettings(const RedeemEntity& settings)
{
    // A list missing from the settings becomes an empty one, so Offers then refuses every value
    // for that region.
    return GiftCardValues(settings.voucherRuppesList.value_or(std::vector<int>{}),
                          settings.voucherdollerList.value_or(std::vector<int>{}));
}

bool GiftCardValues::Offers(bool is_indian, int value) const
{
    const std::vector<int>& values = is_indian ? rupees_ : dollars_;
    // Zero and negative values are refused even if a settings file lists them.
    return value > 0 && std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace trivexa::server
