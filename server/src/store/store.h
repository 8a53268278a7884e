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
#include "store/document_read.h"
#include "store/ledger_entry.h"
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

// Player documents by device id, the redemption requests, and the money ledger: the changes the
// server makes itself to a stored balance. An accepted request takes its value off the stored
// record in the transaction that queues it; rejecting it gives the value back in the
// transaction that decides it. A game's save says which ledger entries its copy holds
// (PutAfterLedger), and the entries it lacks are added to its balance before it is stored, so
// no save from a game that has not seen an entry can undo it. Every change of a stored balance,
// from saves and from the server's own entries, goes into the device's balance history, and
// every decision on a request into its audit trail. Safe to call from many threads.
class Store {
public:
    virtual ~Store() = default;

    // NotFound when the device has no document.
    virtual Status Get(std::string_view id, std::string* document) = 0;
    // Replaces the whole document as it is, outside the ledger and the balance history (tools
    // and tests; the game's saves go through PutAfterLedger); returns once it is committed.
    virtual Status Put(std::string_view id, std::string_view document) = 0;
    // The same, answered through `done` once committed, perhaps from another thread, so the
    // caller need not wait for the commit. This one writes at once on the calling thread.
    using PutDone = std::function<void(Status)>;
    virtual void PutAsync(std::string id, std::string document, PutDone done) { done(Put(id, document)); }
    virtual Status CountDocuments(std::int64_t* count) = 0;
    // OK when the store can read and write now; otherwise the reason. Also what brings a
    // store back after its cause has gone (a file made writable again, a database restarted).
    virtual Status CheckReady() = 0;

    // Get, with the device's last ledger entry as of the same read (0 when it has none).
    virtual Status GetWithLedger(std::string_view id, std::string* document, std::int64_t* last_entry) = 0;
    // The same, answered through `done`, perhaps from another thread. This one reads at once on
    // the calling thread.
    using GetDone = std::function<void(Status, std::string document, std::int64_t last_entry)>;
    virtual void GetWithLedgerAsync(std::string id, GetDone done)
    {
        std::string document;
        std::int64_t last_entry = 0;
        Status status = GetWithLedger(id, &document, &last_entry);
        done(status, std::move(document), last_entry);
    }
    // GetWithLedger of every read, each with its own status, on the calling thread; a store may
    // take them in one read transaction.
    virtual void GetManyWithLedger(std::vector<DocumentRead>& reads)
    {
        for (DocumentRead& read : reads) read.status = GetWithLedger(read.id, &read.document, &read.last_entry);
    }
    // Put of a copy whose `Doller` is `doller` and that holds the ledger entries up to `seen`:
    // the amounts of later entries are added to its balance first. Without `seen` the copy is
    // stored as it is. `out` tells the device's last entry and what was added.
    virtual Status PutAfterLedger(std::string_view id, std::string_view document, double doller,
                                  std::optional<std::int64_t> seen, LedgerCatchUp* out) = 0;
    // The same, answered through `done` once committed, perhaps from another thread, with what
    // PutAfterLedger puts in `out`. This one writes at once on the calling thread.
    using LedgerPutDone = std::function<void(Status, const LedgerCatchUp&)>;
    virtual void PutAfterLedgerAsync(std::string id, std::string document, double doller,
                                     std::optional<std::int64_t> seen, LedgerPutDone done)
    {
        LedgerCatchUp catch_up;
        Status status = PutAfterLedger(id, document, doller, seen, &catch_up);
        done(status, catch_up);
    }
    // Whether the Async document calls (GetWithLedgerAsync, PutAsync, PutAfterLedgerAsync) only
    // queue their work and return at once, so that a connection's own thread may make them.
    virtual bool QueuesDocumentCalls() const { return false; }
    // The same for PutAsync and PutAfterLedgerAsync alone: a store may queue its writes and
    // still read on the calling thread.
    virtual bool QueuesPuts() const { return QueuesDocumentCalls(); }
    // The device's last entry and the sum of the amounts of its entries after `seen`.
    virtual Status CatchUpLedger(std::string_view id, std::int64_t seen, LedgerCatchUp* out) = 0;
    // The device's entries, oldest first; every device's when `id` is empty.
    virtual Status ListLedger(std::string_view id, std::vector<LedgerEntry>* out) = 0;

    // Writes the request as pending and takes its value off the stored balance (a ledger entry
    // "redeemed"), or returns Refused/NotFound and writes nothing. On success `request->id`,
    // `request->created_at` and `request->ledger_entry` are filled in.
    virtual Status SubmitRedemption(Redemption* request, const RedemptionRules& rules) = 0;
    // All requests, oldest first; only those in `state` when given.
    virtual Status ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) = 0;
    // Moves a pending request to approved or rejected and records who decided (`address`) in the
    // same transaction; NotFound if no pending request has that id. A rejection gives the value
    // back to the stored balance (a ledger entry "rejected").
    virtual Status DecideRedemption(std::int64_t id, int new_state, std::string_view address) = 0;
    // The decisions on the device's requests, oldest first.
    virtual Status ListAudit(std::string_view device, std::vector<AuditEntry>* out) = 0;
    // The device's balance history, oldest first.
    virtual Status ListBalanceHistory(std::string_view device, std::vector<BalanceChange>* out) = 0;
    virtual Status CountRedemptionsByState(std::map<int, std::int64_t>* counts) = 0;
};

}  // namespace trivexa::server
