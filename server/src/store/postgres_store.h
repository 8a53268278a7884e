#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "store/store.h"

namespace trivexa::server {

class PostgresConnection;

// PostgreSQL through libpq: for many server instances on one shared database. Each connection
// has a thread of its own. Document reads and writes are queued; a free connection takes all
// the reads queued (one statement for them all) or, unless three quarters of the connections
// (at least one) are writing already, the writes queued (one transaction for them all, in one
// round trip when every copy holds its device's ledger, else two), and answers each. A device's
// writes are taken one at a time, in the order they came. Other calls take the next free
// connection in turn.
// Everything that changes one device's document or ledger holds its advisory lock.
class PostgresStore : public Store {
public:
    // `url` is a libpq connection string or URI; `pool_size` connections are opened up front.
    static Status Open(const std::string& url, int pool_size, std::unique_ptr<Store>* store);
    ~PostgresStore() override;

    Status Get(std::string_view id, std::string* document) override;
    Status Put(std::string_view id, std::string_view document) override;
    void PutAsync(std::string id, std::string document, PutDone done) override;
    Status CountDocuments(std::int64_t* count) override;
    Status CheckReady() override;
    Status GetWithLedger(std::string_view id, std::string* document, std::int64_t* last_entry) override;
    void GetWithLedgerAsync(std::string id, GetDone done) override;
    Status PutAfterLedger(std::string_view id, std::string_view document, double doller,
                          std::optional<std::int64_t> seen, LedgerCatchUp* out) override;
    void PutAfterLedgerAsync(std::string id, std::string document, double doller, std::optional<std::int64_t> seen,
                             LedgerPutDone done) override;
    bool QueuesDocumentCalls() const override { return true; }
    Status CatchUpLedger(std::string_view id, std::int64_t seen, LedgerCatchUp* out) override;
    Status ListLedger(std::string_view id, std::vector<LedgerEntry>* out) override;
    Status SubmitRedemption(Redemption* request, const RedemptionRules& rules) override;
    Status ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) override;
    Status DecideRedemption(std::int64_t id, int new_state, std::string_view address) override;
    Status ListAudit(std::string_view device, std::vector<AuditEntry>* out) override;
    Status ListBalanceHistory(std::string_view device, std::vector<BalanceChange>* out) override;
    Status CountRedemptionsByState(std::map<int, std::int64_t>* counts) override;

    struct PendingGet {
        std::string id;
        GetDone done;
    };
    struct PendingPut {
        std::string id;
        std::string document;
        std::optional<double> doller;      // the copy's balance, for the history, when it says
        std::optional<std::int64_t> seen;  // ledger entries the copy holds, when it says
        LedgerPutDone done;
    };

private:
    PostgresStore();
    void Start(std::vector<std::unique_ptr<PostgresConnection>> connections);
    // Runs `fn` on the next free connection and waits for it.
    template <typename Fn>
    Status WithConnection(Fn&& fn);
    void Queue(PendingGet get);
    void Queue(PendingPut put);
    void WorkLoop(PostgresConnection& db);
    // With mutex_ held.
    bool HasWork() const;
    // With mutex_ held: whether writes are queued and a connection may take them.
    bool CanWrite() const;
    // With mutex_ held: the queued writes of devices not being written already, each device
    // once, in the order they came; the others stay queued for a later batch.
    // `devices` gets the hashes of their ids.
    std::vector<PendingPut> TakeWrites(std::vector<std::size_t>* devices);
    // With mutex_ held: the devices of a committed batch are free for the next one.
    void FinishWrites(const std::vector<std::size_t>& devices);
    // With mutex_ held: whether to wake an idle connection's thread for what was just queued.
    // One woken thread takes everything queued by the time it runs, so while one is on its
    // way, further calls wake no other: the calls are taken together with fewer wake-ups.
    bool WakeOne();
    // One answer per read, and one per write: a write that fails fails alone.
    void AnswerGets(PostgresConnection& db, std::vector<PendingGet>& batch);
    void CommitPuts(PostgresConnection& db, std::vector<PendingPut>& batch);
    // Counted before a failure is answered, so the caller's next request finds the other
    // connections reopening rather than failing on one more dropped connection.
    void CountIfDropped(PostgresConnection& db);

    std::mutex mutex_;
    std::condition_variable work_queued_;
    std::deque<std::function<void(PostgresConnection&)>> calls_;
    std::vector<PendingGet> gets_;
    std::vector<PendingPut> puts_;
    bool closing_ = false;
    int idle_ = 0;         // connection threads waiting for work
    bool waking_ = false;  // one of them has been woken and has not yet taken the work
    // Connections committing writes. The others stay free for reads and calls, and the writes
    // that queue meanwhile go together in the next batch: fewer, larger transactions, which
    // cost the database less a write. Half the connections gave batches so large that their
    // round trips bound the rate once reading a record got cheap.
    int writing_ = 0;
    int max_writing_ = 1;
    // Hashes of the ids of the devices being written. A device's next write waits until its
    // last one is committed: two writes of one device would otherwise meet at its lock, one
    // connection idle until the other commits, or in one batch, which then takes the two round
    // trips. Ids of equal hash only wait for each other.
    std::unordered_set<std::size_t> devices_writing_;
    // Every queued write is of a device being written: none can be taken until a batch ends
    // or another write comes.
    bool writes_waiting_ = false;
    // Counts the times a connection was found dropped: the others are then reopened before
    // their next use too, since whatever dropped one (a restart) has most likely dropped all.
    std::uint64_t drops_ = 0;
    std::vector<std::unique_ptr<PostgresConnection>> connections_;
    std::vector<std::thread> workers_;
};

}  // namespace trivexa::server
