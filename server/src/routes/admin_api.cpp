/*
 * Answers the console's JSON calls by splitting the path into a resource, an id and an action and
 * checking the method for each. Listing and deciding both read the whole ledger and pass it to
 * Describe, which joins a request with the device's record, balance history and hints. Store
 * errors end in StoreFailure, while absent records and refused decisions get answers of their own.
 */
#include "routes/admin_api.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "admin/player_summary.h"
#include "data/record/record_json.h"
#include "routes/document_id.h"
#include "routes/store_error_log.h"

namespace trivexa::server {

namespace {

constexpr std::string_view kRedemptions = "redemptions";
constexpr std::string_view kPlayers = "players/";

Response Json(const Request& request, http::status status, const nlohmann::json& body)
{
    Response response = MakeResponse(request, status, "application/json", body.dump());
    // Balances and states change between calls, so no cache may keep an answer.
    response.set(http::field::cache_control, "no-store");
    return response;
}

Response Error(const Request& request, http::status status, std::string_view message)
{
    return Json(request, status, {{"error", message}});
}

Response WrongMethod(const Request& request, const char* allowed)
{
    Response response = Error(request, http::status::method_not_allowed, std::string("use ") + allowed);
    response.set(http::field::allow, allowed);
    // HTTP requires a 405 answer to name the allowed methods in this header.
    return response;
}

// The status goes to the error log, while the client only gets a general message.
Response StoreFailure(const Request& request, const Status& status)
{
    StoreErrorLog::Write(request, status);
    return Error(request, http::status::internal_server_error, "store unavailable");
}

// The value of `name` in a query string, undecoded; nothing when absent.
std::optional<std::string_view> QueryValue(std::string_view query, std::string_view name)
{
    while (!query.empty()) {
        std::string_view pair = query.substr(0, query.find('&'));
        // Drops the pair and its '&'. The last pair has no '&', so min keeps the length within the
        // view.
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        // For "state=all" the name is the first 5 characters and the value starts at 6. A bare
        // "state" is skipped as absent, while "state=" gives an empty value.
        if (pair.substr(0, pair.find('=')) == name && pair.size() > name.size()) return pair.substr(name.size() + 1);
    }
    return std::nullopt;
}

// False when `name` is no state; `state` stays empty for "all".
bool StateFilter(std::string_view name, std::optional<int>* state)
{
    if (name == "all") return true;
    for (int known : {Redemption::kPending, Redemption::kApproved, Redemption::kRejected})
        if (name == StateName(known)) *state = known;
    // Still empty here means no known name matched, so an empty name is refused too.
    return state->has_value();
}

// Pending first, oldest first, so the next to decide is on top; then the decided, newest first.
bool ListOrder(const Redemption& a, const Redemption& b)
{
    // Pending 5 and 3 with decided 4 and 7 come out as 3, 5, 7, 4. Ids stand in for age here, and
    // equal ids compare false both ways, as std::sort needs.
    bool a_pending = a.state == Redemption::kPending, b_pending = b.state == Redemption::kPending;
    if (a_pending != b_pending) return a_pending;
    return a_pending ? a.id < b.id : a.id > b.id;
}

// A time of zero or less counts as not set and is shown as null.
nlohmann::json Time(std::int64_t unix_seconds)
{
    return unix_seconds > 0 ? nlohmann::json(unix_seconds) : nlohmann::json(nullptr);
}

// The stored record, or nothing when the device has none or it does not read.
Status ReadRecord(Store& store, std::string_view device, std::optional<DBEntity>* out)
{
    std::string document;
    Status status = store.Get(device, &document);
    // A device without a record is no failure: the caller gets OK with `out` left empty, and only
    // real store errors are passed up.
    if (status.IsNotFound()) return Status::OK();
    if (!status.ok()) return status;
    DBEntity record;
    std::string error;
    // A document that does not parse also leaves `out` empty, so one broken record does not stop
    // the whole list from being shown.
    if (RecordJson::Read(document, record, error)) *out = std::move(record);
    return Status::OK();
}

}  // namespace

Response AdminApi::Handle(const Request& request, std::string_view path, std::string_view remote)
{
    std::string_view query;
    // The query is cut off first, so the comparisons below see the bare path.
    if (size_t mark = path.find('?'); mark != std::string_view::npos) {
        query = path.substr(mark + 1);
        path = path.substr(0, mark);
    }
    if (path == kRedemptions) {
        if (request.method() != http::verb::get) return WrongMethod(request, "GET");
        return ListRedemptions(request, query);
    }
    // "redemptions/7/approve" gives the id "7" and the action "approve". The test for '/' keeps a
    // longer word such as "redemptionsX" out, and "redemptions/7" without an action falls through
    // to the final 404.
    if (path.starts_with(kRedemptions) && path.size() > kRedemptions.size() && path[kRedemptions.size()] == '/') {
        std::string_view rest = path.substr(kRedemptions.size() + 1);
        size_t slash = rest.find('/');
        if (slash != std::string_view::npos) {
            std::string_view action = rest.substr(slash + 1);
            if (action != "approve" && action != "reject")
                return Error(request, http::status::not_found, "no such action");
            if (request.method() != http::verb::post) return WrongMethod(request, "POST");
            return Decide(request, rest.substr(0, slash), action, remote);
        }
    }
    if (path.starts_with(kPlayers)) {
        if (request.method() != http::verb::get) return WrongMethod(request, "GET");
        return Player(request, path.substr(kPlayers.size()));
    }
    return Error(request, http::status::not_found, "no such API");
}

// Reads the store twice for each request shown, once for the record and once for the balance
// history. `out` is written only when both reads succeed; the whole ledger is needed because the
// hints are worked out from it.
Status AdminApi::Describe(const Redemption& r, const std::vector<Redemption>& ledger, nlohmann::json* out)
{
    std::optional<DBEntity> record;
    Status status = ReadRecord(store_, r.android_id, &record);
    std::vector<BalanceChange> history;
    if (status.ok()) status = store_.ListBalanceHistory(r.android_id, &history);
    if (!status.ok()) return status;
    *out = {{"id", r.id},
            {"state", StateName(r.state)},
            {"device", r.android_id},
            {"mobile", r.mobile_no},
            {"value", r.currency},
            {"currency_type", r.currency_type},
            {"payment_type", r.payment_type},
            {"created_at", Time(r.created_at)},
            {"decided_at", Time(r.decided_at)},
            {"balance_now", record ? nlohmann::json(record->Doller) : nlohmann::json(nullptr)},
            {"hints", hints_.For(r, ledger, history)}};
    return Status::OK();
}

Response AdminApi::ListRedemptions(const Request& request, std::string_view query)
{
    std::optional<int> filter;
    // Without a state in the query the list shows the pending requests.
    if (!StateFilter(QueryValue(query, "state").value_or("pending"), &filter))
        return Error(request, http::status::bad_request, "state must be pending, approved, rejected or all");
    std::vector<Redemption> ledger;
    // Reads everything even when a filter is set: the filter narrows what is shown, not the ledger
    // the hints get.
    Status status = store_.ListRedemptions(std::nullopt, &ledger);
    if (!status.ok()) return StoreFailure(request, status);
    std::vector<Redemption> shown;
    for (const Redemption& r : ledger)
        if (!filter || r.state == *filter) shown.push_back(r);
    // Sorts the copy, leaving the ledger in the order the store gave.
    std::sort(shown.begin(), shown.end(), ListOrder);
    nlohmann::json list = nlohmann::json::array();
    for (const Redemption& r : shown) {
        nlohmann::json item;
        status = Describe(r, ledger, &item);
        if (!status.ok()) return StoreFailure(request, status);
        list.push_back(std::move(item));
    }
    return Json(request, http::status::ok, list);
}

Response AdminApi::Decide(const Request& request, std::string_view id_text, std::string_view action,
                          std::string_view remote)
{
    std::int64_t id = 0;
    auto [end, parsed] = std::from_chars(id_text.data(), id_text.data() + id_text.size(), id);
    // Text must be used up to its end, so "12x" is refused, as are "-3", "0", an empty id and a
    // number too large for 64 bits.
    if (parsed != std::errc() || end != id_text.data() + id_text.size() || id <= 0)
        return Error(request, http::status::bad_request, "request id must be a positive number");
    // Handle lets only "approve" and "reject" through, so anything else here means reject.
    int state = action == "approve" ? Redemption::kApproved : Redemption::kRejected;
    Status decided = store_.DecideRedemption(id, state, remote);
    // NotFound is held back, since the ledger read below tells its two cases apart.
    if (!decided.ok() && !decided.IsNotFound()) return StoreFailure(request, decided);

    // Read after the decision, so the answer shows the new state and decision time.
    std::vector<Redemption> ledger;
    Status status = store_.ListRedemptions(std::nullopt, &ledger);
    if (!status.ok()) return StoreFailure(request, status);
    auto found = std::find_if(ledger.begin(), ledger.end(), [id](const Redemption& r) { return r.id == id; });
    if (found == ledger.end()) return Error(request, http::status::not_found, "no request with that id");
    // The id exists but the store did not decide it, so the caller gets a conflict naming the
    // current state. An id missing from the ledger was already answered with 404 above.
    if (!decided.ok())
        return Error(request, http::status::conflict, std::string("the request is ") + StateName(found->state));
    nlohmann::json item;
    status = Describe(*found, ledger, &item);
    if (!status.ok()) return StoreFailure(request, status);
    return Json(request, http::status::ok, item);
}

Response AdminApi::Player(const Request& request, std::string_view device)
{
    if (!IsValidDocumentId(device)) return Error(request, http::status::bad_request, "not a device id");
    std::optional<DBEntity> record;
    Status status = ReadRecord(store_, device, &record);
    std::vector<BalanceChange> history;
    std::vector<AuditEntry> audit;
    // Each read runs only if the one before succeeded, so the first error is the one reported.
    if (status.ok()) status = store_.ListBalanceHistory(device, &history);
    if (status.ok()) status = store_.ListAudit(device, &audit);
    if (!status.ok()) return StoreFailure(request, status);
    // A device with balance history but no readable record is still shown, with a null summary; a
    // 404 needs both to be missing.
    if (!record && history.empty()) return Error(request, http::status::not_found, "no player with that device id");

    nlohmann::json balances = nlohmann::json::array();
    for (const BalanceChange& change : history)
        balances.push_back({{"at", change.at}, {"doller", change.doller}, {"source", change.source}});
    nlohmann::json decisions = nlohmann::json::array();
    for (const AuditEntry& entry : audit)
        decisions.push_back({{"request", entry.redemption_id},
                             {"at", entry.at},
                             {"state", StateName(entry.state)},
                             {"address", entry.address}});
    return Json(request, http::status::ok,
                {{"device", device},
                 {"summary", record ? PlayerSummary::Of(*record) : nlohmann::json(nullptr)},
                 {"history", std::move(balances)},
                 {"audit", std::move(decisions)}});
}

}  // namespace trivexa::server
