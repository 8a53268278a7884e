#pragma once

#include "redemption/form_fields.h"
#include "redemption/gift_card_values.h"
#include "store/redemption.h"
#include "store/status.h"

namespace trivexa::server {

// Checks the fields of a redemption form and turns them into a ledger entry.
class RedemptionForm {
public:
    explicit RedemptionForm(const GiftCardValues& gift_cards) : gift_cards_(gift_cards) {}

    // InvalidArgument naming the first bad field, or OK with `out` filled in.
    Status Read(const FormFields& fields, Redemption* out) const;

private:
    const GiftCardValues& gift_cards_;
};

}  // namespace trivexa::server
