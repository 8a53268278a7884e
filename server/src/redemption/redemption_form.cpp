/*
 * Validates a redemption form field by field and stops at the first bad one. Later checks build on
 * earlier ones: is_indian picks the list of allowed values and the expected payment and currency
 * words. The entry is built locally and moved to the caller only when every check has passed.
 */
#include "redemption/redemption_form.h"

#include <algorithm>
#include <charconv>

#include "routes/document_id.h"

namespace trivexa::server {

namespace {

bool AllDigits(std::string_view text)
{
    // all_of is true for an empty range, so emptiness needs its own test.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 7 to 15 digits, optionally after a leading '+'.
bool IsMobileNumber(std::string_view text)
{
    if (text.starts_with('+')) text.remove_prefix(1);
    // The '+' is already gone and does not count towards the length: "+1234567" passes with 7
    // digits.
    return text.size() >= 7 && text.size() <= 15 && AllDigits(text);
}

bool ParsePositive(std::string_view text, int* value)
{
    if (!AllDigits(text)) return false;
    // AllDigits has ruled out a minus sign; from_chars reports a number too large for int as an
    // error instead of wrapping, and "0" fails the last test.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size() && *value > 0;
}

}  // namespace

Status RedemptionForm::Read(const FormFields& fields, Redemption* out) const
{
    // A missing field reads as empty text, so the number and fixed-word checks below refuse it
    // just like a wrong value.
    auto field = [&](const char* name) { return fields.Get(name).value_or(std::string()); };
    Redemption request;

    request.mobile_no = field("mobile_no");
    if (!IsMobileNumber(request.mobile_no))
        return Status::InvalidArgument("mobile_no must be 7 to 15 digits with an optional leading +");

    std::string is_indian = field("is_indian");
    if (is_indian != "True" && is_indian != "False") return Status::InvalidArgument("is_indian must be True or False");
    request.is_indian = is_indian == "True";

    // Parsing comes first, so Offers only sees a positive number, and it searches the list of the
    // region read above.
    if (!ParsePositive(field("currency"), &request.currency) ||
        !gift_cards_.Offers(request.is_indian, request.currency))
        return Status::InvalidArgument("currency must be one of the region's gift-card values");

    request.payment_type = field("payment_type");
    if (request.payment_type != (request.is_indian ? "Paytm" : "Paypal"))
        return Status::InvalidArgument("payment_type does not match is_indian");
    request.currency_type = field("currency_type");
    // These spellings are the exact words accepted on the wire; correcting them here would refuse
    // forms that send them.
    if (request.currency_type != (request.is_indian ? "Ruppes" : "Doller"))
        return Status::InvalidArgument("currency_type does not match is_indian");

    request.android_id = field("android_id");
    if (!IsValidDocumentId(request.android_id)) return Status::InvalidArgument("android_id is not a device id");
    if (field("status") != "0") return Status::InvalidArgument("status must be 0");

    *out = std::move(request);
    return Status::OK();
}

}  // namespace trivexa::server
