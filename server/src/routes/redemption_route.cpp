/*
 * Turns a POSTed redemption form into a pending request in the store and answers in plain text.
 * Handle checks the method, content type, form fields and ledger header in that order, then
 * submits the redemption with a balance check for the store to run on the record it has read. A
 * refusal by the store is still answered with HTTP 200 and told apart by the leading 0. On success
 * Accepted asks the store once more, for the ledger headers.
 */
#include "routes/redemption_route.h"

#include "data/record/record_json.h"
#include "redemption/form_fields.h"
#include "redemption/redemption_form.h"
#include "routes/ledger_header.h"
#include "routes/store_error_log.h"

namespace trivexa::server {

namespace {

// Runs inside the store's transaction with the device locked, so the balance compared here is the
// one the debit comes off. A balance equal to the amount passes: 50 against 50 is enough.
Status CheckBalance(std::string_view document, int currency)
{
    DBEntity record;
    std::string error;
    if (!RecordJson::Read(document, record, error)) return Status::Refused("stored record unreadable");
    if (record.Doller < static_cast<float>(currency)) return Status::Refused("balance too low");
    return Status::OK();
}

}  // namespace

Response RedemptionRoute::Accepted(const Request& request, const Redemption& redemption,
                                   std::optional<std::int64_t> seen)
{
    Response response = TextResponse(request, http::status::ok, "1pending " + std::to_string(redemption.id));
    // The value is already off the stored record; the game learns what to take off its copy:
    // the debit, and any entry its copy lacked before it.
    LedgerCatchUp catch_up;
    // Without a header the game is taken to lack just this debit: for ledger entry 5 the fallback
    // is 4, so the sum starts at entry 5. A header of 3 starts it at entry 4.
    Status status = store_.CatchUpLedger(redemption.android_id, seen.value_or(redemption.ledger_entry - 1), &catch_up);
    if (status.ok()) {
        LedgerHeader::Write(catch_up, &response);
    } else {
        // The redemption is already committed, so a failure here costs the headers and not the
        // answer.
        StoreErrorLog::Write(request, status);
    }
    return response;
}

RedemptionRoute::RedemptionRoute(Store& store, GiftCardValues gift_cards, int max_per_window,
                                 std::int64_t window_seconds)
    : store_(store), gift_cards_(std::move(gift_cards))
{
    rules_.max_requests_per_window = max_per_window;
    rules_.window_seconds = window_seconds;
}

Response RedemptionRoute::Handle(const Request& request)
{
    if (request.method() != http::verb::post) {
        Response response = TextResponse(request, http::status::method_not_allowed, "0use POST");
        response.set(http::field::allow, "POST");
        return response;
    }
    if (!request[http::field::content_type].starts_with("application/x-www-form-urlencoded"))
        return TextResponse(request, http::status::unsupported_media_type, "0form must be urlencoded");

    FormFields fields;
    std::string error;
    if (!FormFields::Parse(request.body(), &fields, error))
        return TextResponse(request, http::status::bad_request, "0" + error);
    Redemption redemption;
    Status status = RedemptionForm(gift_cards_).Read(fields, &redemption);
    if (!status.ok()) return TextResponse(request, http::status::bad_request, "0" + status.message());
    std::optional<std::int64_t> seen;
    if (!LedgerHeader::Read(request, &seen))
        return TextResponse(request, http::status::bad_request, "0Trivexa-Ledger must be a whole number");

    // A copy for each request: the check below carries this request's amount.
    RedemptionRules rules = rules_;
    int currency = redemption.currency;
    rules.check_document = [currency](std::string_view document) { return CheckBalance(document, currency); };
    status = store_.SubmitRedemption(&redemption, rules);
    if (status.ok()) return Accepted(request, redemption, seen);
    if (status.IsRefused() || status.IsNotFound())
        return TextResponse(request, http::status::ok, "0" + status.message());
    StoreErrorLog::Write(request, status);
    return TextResponse(request, http::status::internal_server_error, "0server error");
}

}  // namespace trivexa::server
