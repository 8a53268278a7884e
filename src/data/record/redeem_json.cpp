#include "data/record/redeem_json.h"

#include "data/record/json_field_error.h"
#include "data/record/json_fields.h"

namespace {

void ReadRedeem(const JsonFields& fields, RedeemEntity& settings) {
    fields.Bool("IsIndian", settings.IsIndian);
    fields.OptionalText("MobileNo", settings.MobileNo);
    fields.Int("oneRuppesToCoin", settings.oneRuppesToCoin);
    fields.Int("oneDollerToCoin", settings.oneDollerToCoin);
    fields.OptionalIntList("ruppesList", settings.ruppesList);
    fields.OptionalIntList("dollerList", settings.dollerList);
    fields.OptionalIntList("voucherRuppesList", settings.voucherRuppesList);
    fields.OptionalIntList("voucherdollerList", settings.voucherdollerList);
}

} // namespace

bool RedeemJson::Read(std::string_view text, RedeemEntity& out, std::string& error) {
    try {
        RecordJsonValue document = JsonFields::Parse(text, MaxBytes);
        RedeemEntity settings;
        ReadRedeem(JsonFields(document, ""), settings);
        out = std::move(settings);
        return true;
    } catch (const JsonFieldError& refusal) {
        error = std::string("redemption settings refused: ") + refusal.what();
        return false;
    }
}
