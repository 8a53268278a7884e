#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/audit_entry.h"
#include "store/balance_change.h"
#include "store/redemption.h"
#include "store/status.h"

namespace trivexa::server {

// What a redemption must pass, checked in the same transaction that writes it.
struct RedemptionRules {
    // Looks at the device's stored document; returns Refused when its balance is too low.
    std::function<Status(std::string_view document)> check_document;
    int max_requests_per_window = 3;
    std::int64_t window_seconds = 3600;
};

// Player documents by device id, the redemption ledger with its audit trail, and each player's
// balance history. Safe to call from many threads.
class Store {
public:
    virtual ~Store() = default;

    // NotFound when the device has no document.
    virtual Status Get(std::string_view id, std::string* document) = 0;
    // Replaces the whole document; returns once the write is committed.
    virtual Status Put(std::string_view id, std::string_view document) = 0;
    virtual Status CountDocuments(std::int64_t* count) = 0;

    // Writes the request as pending, or returns Refused/NotFound and writes nothing.
    // On success `request->id` and `request->created_at` are filled in.
    virtual Status SubmitRedemption(Redemption* request, const RedemptionRules& rules) = 0;
    // All requests, oldest first; only those in `state` when given.
    virtual Status ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) = 0;
    // Moves a pending request to approved or rejected and records who decided (`address`) in the
    // same transaction; NotFound if no pending request has that id.
    virtual Status DecideRedemption(std::int64_t id, int new_state, std::string_view address) = 0;
    // The decisions on the device's requests, oldest first.
    virtual Status ListAudit(std::string_view device, std::vector<AuditEntry>* out) = 0;

    // Appends `doller` to the device's balance history when it differs from the last balance
    // recorded there (or none is). Every change of a stored `Doller` goes through here.
    virtual Status RecordBalance(std::string_view device, double doller, std::string_view source) = 0;
    // The device's balance history, oldest first.
    virtual Status ListBalanceHistory(std::string_view device, std::vector<BalanceChange>* out) = 0;
    virtual Status CountRedemptionsByState(std::map<int, std::int64_t>* counts) = 0;
};

} // namespace trivexa::server
