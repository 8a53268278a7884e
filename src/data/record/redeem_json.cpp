/*
 * Hands the text to ReadDocument with the cap of 1024 * 1024 bytes and the label "redemption
 * settings".
 */
#include "data/record/redeem_json.h"

#include "data/record/read_fields.h"
#include "data/record/record_fields.h"

bool RedeemJson::Read(std::string_view text, RedeemEntity& out, std::string& error)
{
    return ReadDocument(text, MaxBytes, "redemption settings", out, error);
}
