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
// reads use a pool of connections and run beside them. Document writes are queued for a writer
// thread, which commits everything queued while its last commit ran in one transaction (group
// commit) and then answers each write; so any number of writes can wait on one commit without
// a thread each. Checkpoints (copying the WAL into the database file, with its fsync) run once
// a second on a thread of their own, never in a commit.
class SqliteStore : public Store {
public:
    // Opens (and creates when missing) the database file.
    static Status Open(const std::string& path, std::unique_ptr<Store>* store);
    ~SqliteStore() override;

    Status Get(std::string_view id, std::string* document) override;
    Status Put(std::string_view id, std::string_view document) override;
    void PutAsync(std::string id, std::string document, PutDone done) override;
    Status CountDocuments(std::int64_t* count) override;
    Status CheckReady() override;
    Status SubmitRedemption(Redemption* request, const RedemptionRules& rules) override;
    Status ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) override;
    Status DecideRedemption(std::int64_t id, int new_state) override;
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

    struct PendingPut {
        std::string id;
        std::string document;
        PutDone done;
    };
    void WriterLoop();
    // One status per write of the batch.
    std::vector<Status> CommitPuts(const std::vector<PendingPut>& batch);
    void CheckpointLoop();
    Status PutOne(std::string_view id, std::string_view document);

    std::string path_;
    std::mutex writer_mutex_;
    std::unique_ptr<Connection> writer_;
    bool writer_stale_ = false;
    std::mutex puts_mutex_;
    std::condition_variable puts_queued_;
    std::vector<PendingPut> queued_puts_;
    bool closing_writer_ = false;
    std::thread writer_thread_;
    std::mutex checkpoint_mutex_;
    std::condition_variable checkpoint_wake_;
    bool closing_ = false;
    std::unique_ptr<Connection> checkpointer_;
    std::thread checkpoint_thread_;
    std::mutex readers_mutex_;
    std::vector<std::unique_ptr<Connection>> idle_readers_;
};

} // namespace trivexa::server
