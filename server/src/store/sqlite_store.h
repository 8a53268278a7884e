#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "store/store.h"

namespace trivexa::server {

// The embedded default: one SQLite file in WAL mode. Writes go through one connection in turn;
// reads use a pool of connections and run beside them, a batch of document reads in one read
// transaction. Document writes are queued for a writer thread, which commits everything queued
// while its last commit ran in one transaction (group commit) and then answers each write; so
// any number of writes can wait on one commit without a thread each. Checkpoints (copying the
// WAL into the database file, with its fsync) run once a second on a thread of their own, never
// in a commit.
class SqliteStore : public Store {
public:
    // Opens (and creates when missing) the database file.
    static Status Open(const std::string& path, std::unique_ptr<Store>* store);
    ~SqliteStore() override;

    Status Get(std::string_view id, std::string* document) override;
    Status Put(std::string_view id, std::string_view document) override;
    void PutAsync(std::string id, std::string document, PutDone done) override;
    void PutAfterLedgerAsync(std::string id, std::string document, double doller, std::optional<std::int64_t> seen,
                             LedgerPutDone done) override;
    bool QueuesPuts() const override { return true; }  // the writer thread commits them
    Status CountDocuments(std::int64_t* count) override;
    Status CheckReady() override;
    Status GetWithLedger(std::string_view id, std::string* document, std::int64_t* last_entry) override;
    void GetManyWithLedger(std::vector<DocumentRead>& reads) override;
    Status PutAfterLedger(std::string_view id, std::string_view document, double doller,
                          std::optional<std::int64_t> seen, LedgerCatchUp* out) override;
    Status CatchUpLedger(std::string_view id, std::int64_t seen, LedgerCatchUp* out) override;
    Status ListLedger(std::string_view id, std::vector<LedgerEntry>* out) override;
    Status SubmitRedemption(Redemption* request, const RedemptionRules& rules) override;
    Status ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) override;
    Status DecideRedemption(std::int64_t id, int new_state, std::string_view address) override;
    Status ListAudit(std::string_view device, std::vector<AuditEntry>* out) override;
    Status ListBalanceHistory(std::string_view device, std::vector<BalanceChange>* out) override;
    Status CountRedemptionsByState(std::map<int, std::int64_t>* counts) override;

    class Connection;

private:
    explicit SqliteStore(std::string path);
    Status OpenConnection(std::unique_ptr<Connection>* out) const;
    static Status ConfigureWriter(Connection& writer);
    // With writer_mutex_ held: the writer, opened afresh when the last one failed.
    Status UsableWriter();
    void AlignSideFileModes() const;
    void NoteWrite(const Status& status);
    // Hands out an idle reader connection, opening one when none is free.
    Status AcquireReader(std::unique_ptr<Connection>* out);
    void ReleaseReader(std::unique_ptr<Connection> connection);
    template <typename Fn>
    Status WithReader(Fn&& fn);
    // Runs `fn` on the writer in one transaction, committed when it returns OK.
    template <typename Fn>
    Status InWriteTransaction(Fn&& fn);

    struct PendingPut {
        std::string id;
        std::string document;
        std::optional<double> doller;      // the copy's balance, for the history, when it says
        std::optional<std::int64_t> seen;  // ledger entries the copy holds, when it says
        bool wants_catch_up = false;       // whether the answer needs the ledger position
        LedgerPutDone done;
    };
    void QueuePut(PendingPut put);
    void WriterLoop();
    // One answer per write of the batch.
    void CommitPuts(std::vector<PendingPut>& batch);
    void CheckpointLoop();
    Status PutOne(const PendingPut& put, LedgerCatchUp* catch_up);

    std::string path_;
    std::mutex writer_mutex_;
    std::unique_ptr<Connection> writer_;
    bool writer_stale_ = false;
    std::mutex puts_mutex_;
    std::condition_variable puts_queued_;
    std::vector<PendingPut> queued_puts_;
    bool closing_writer_ = false;
    bool writer_asleep_ = false;  // waits for a put and must be woken for it
    std::thread writer_thread_;
    std::mutex checkpoint_mutex_;
    std::condition_variable checkpoint_wake_;
    bool closing_ = false;
    std::unique_ptr<Connection> checkpointer_;
    std::thread checkpoint_thread_;
    std::mutex readers_mutex_;
    std::vector<std::unique_ptr<Connection>> idle_readers_;
};

}  // namespace trivexa::server
