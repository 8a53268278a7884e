#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Player documents by device id, and the redemption ledger. Safe to call from many threads.
class Store {
public:
    virtual ~Store() = default;

    // NotFound when the device has no document.
    virtual Status Get(std::string_view id, std::string* document) = 0;
    // Replaces the whole document; returns once the write is committed.
    virtual Status Put(std::string_view id, std::string_view document) = 0;
    // The same, answered through `done` once committed, perhaps from another thread, so the
    // caller need not wait for the commit. This one writes at once on the calling thread.
    using PutDone = std::function<void(Status)>;
    virtual void PutAsync(std::string id, std::string document, PutDone done) { done(Put(id, document)); }
    virtual Status CountDocuments(std::int64_t* count) = 0;
    // OK when the store can read and write now; otherwise the reason. Also what brings a
    // store back after its cause has gone (a file made writable again, a database restarted).
    virtual Status CheckReady() = 0;

    // Writes the request as pending, or returns Refused/NotFound and writes nothing.
    // On success `request->id` and `request->created_at` are filled in.
    virtual Status SubmitRedemption(Redemption* request, const RedemptionRules& rules) = 0;
    // All requests, oldest first; only those in `state` when given.
    virtual Status ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) = 0;
    // Moves a pending request to approved or rejected; NotFound if no pending request has that id.
    virtual Status DecideRedemption(std::int64_t id, int new_state) = 0;
    virtual Status CountRedemptionsByState(std::map<int, std::int64_t>* counts) = 0;
};

} // namespace trivexa::server
