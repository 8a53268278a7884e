/*
 * Keeps documents, redemption requests, the money ledger and the balance history in one SQLite
 * file. Reads borrow a connection from a pool of idle readers; changes go through the one writer
 * connection under `writer_mutex_`. Document writes are queued and committed in batches by a
 * writer thread, while redemptions and decisions run on the caller's thread through
 * `InWriteTransaction`. Redemptions and credits write ledger entries, and `PutOne` applies the
 * entries a device's copy has not seen to that copy, so a late save does not undo a debit. A
 * further connection moves the WAL into the database file in the background.
 */
#include "store/sqlite_store.h"

#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <unordered_map>

#include "store/record_balance.h"
#include "store/redemption_columns.h"
#include "store/store_clock.h"

namespace trivexa::server {

namespace {

// Run on every `Open`, so each statement must do nothing when its object exists. A column added to
// a table here does not reach a database that already has that table. `money_ledger.entry` counts
// per device while `id` counts over all devices. The partial unique index on `state = 0` backs the
// pending check in `CheckAndInsert`.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS documents (
  id TEXT PRIMARY KEY,
  body TEXT NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS redemptions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  android_id TEXT NOT NULL,
  mobile_no TEXT NOT NULL,
  currency INTEGER NOT NULL,
  payment_type TEXT NOT NULL,
  is_indian INTEGER NOT NULL,
  currency_type TEXT NOT NULL,
  state INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS redemptions_by_device ON redemptions (android_id, created_at);
CREATE UNIQUE INDEX IF NOT EXISTS one_pending_per_device ON redemptions (android_id) WHERE state = 0;
CREATE TABLE IF NOT EXISTS money_ledger (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  android_id TEXT NOT NULL,
  entry INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  balance REAL NOT NULL,
  redemption_id INTEGER NOT NULL,
  reason TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  UNIQUE (android_id, entry)
);
CREATE INDEX IF NOT EXISTS money_ledger_by_redemption ON money_ledger (redemption_id);
CREATE TABLE IF NOT EXISTS redemption_audit (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  redemption_id INTEGER NOT NULL,
  at INTEGER NOT NULL,
  state INTEGER NOT NULL,
  address TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS redemption_audit_by_request ON redemption_audit (redemption_id);
CREATE TABLE IF NOT EXISTS balance_history (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  android_id TEXT NOT NULL,
  at INTEGER NOT NULL,
  doller REAL NOT NULL,
  source TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS balance_history_by_device ON balance_history (android_id, id);
)sql";

// A real commit, so that a full disk or a read-only file shows; the table is made here rather
// than with the schema, so that a database from before it still opens when it is read-only.
constexpr const char* kWriteProbe = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS readiness (id INTEGER PRIMARY KEY, checked_at INTEGER NOT NULL);
INSERT INTO readiness (id, checked_at) VALUES (1, strftime('%s', 'now'))
  ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at;
COMMIT;
)sql";

// A prepared statement borrowed from the connection's cache; reset and unbound when it goes.
class Statement {
public:
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // Reset ends the read of a SELECT that was not stepped to its end; left open, it would hold an
    // old snapshot on a pooled connection. Clearing the bindings drops pointers into strings the
    // caller may free next.
    ~Statement()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes count from 1 here and from 0 in the column getters. SQLITE_STATIC means SQLite keeps
    // the pointer without copying, so the text must outlive the stepping of the statement.
    void Bind(int index, std::string_view text)
    {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    // An `int` argument fits this overload and the `double` one equally well and does not compile,
    // which is why callers cast to `std::int64_t`.
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    // Ready to be stepped again, with new bindings.
    void Reset() { sqlite3_reset(stmt_); }
    std::int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) { return sqlite3_column_double(stmt_, column); }
    std::string Text(int column)
    {
        // The text is fetched before its byte count, since fetching may convert the value and
        // change its length. A NULL column gives a null pointer, returned as an empty string. The
        // pointer dies with the next step or reset, hence the copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    // The same into `out`, in the storage it already has when that is large enough.
    void CopyText(int column, std::string* out)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        out->assign(text ? text : "", text ? static_cast<size_t>(sqlite3_column_bytes(stmt_, column)) : 0);
    }

private:
    // Not owned: the connection's cache finalizes it, so a `Statement` must be gone before its
    // `Connection`.
    sqlite3_stmt* stmt_;
};

// Reads by position, so the indexes must follow the column order of `kRedemptionColumns`.
// `ledger_entry` is not among those columns and stays 0 in listings.
Redemption ReadRedemption(Statement& row)
{
    Redemption r;
    r.id = row.Int(0);
    r.android_id = row.Text(1);
    r.mobile_no = row.Text(2);
    r.currency = static_cast<int>(row.Int(3));
    r.payment_type = row.Text(4);
    r.is_indian = row.Int(5) != 0;
    r.currency_type = row.Text(6);
    r.state = static_cast<int>(row.Int(7));
    r.created_at = row.Int(8);
    r.decided_at = row.Int(9);
    return r;
}

}  // namespace

// One SQLite handle with the statements compiled on it. It is opened without SQLite's own mutex,
// so only one thread may use it at a time: readers are lent to one call, the writer is used under
// `writer_mutex_`, and the checkpointer belongs to its thread once that has started.
class SqliteStore::Connection {
public:
    explicit Connection(sqlite3* db) : db_(db) {}
    ~Connection()
    {
        // Statements go first: `sqlite3_close` refuses to close a handle that still has some.
        // Closing also rolls back a transaction left open, which is how a replaced writer lets go
        // of its lock.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    Status Exec(const char* sql)
    {
        // SQLite allocates this message and the caller frees it, after the status has been built
        // from it. A script of several statements stops at the first that fails, so a BEGIN before
        // that point stays in effect.
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return Status::OK();
        Status status = Status::IOError(error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
        return status;
    }

    // Statements are compiled once per connection and kept.
    Status Prepare(const std::string& sql, std::unique_ptr<Statement>* out)
    {
        // The SQL text is the key, and equal texts share one compiled statement. Two `Statement`s
        // of the same text must therefore not be alive together on one connection: the second
        // would rebind the first, and its destructor would reset it.
        auto found = cache_.find(sql);
        if (found == cache_.end()) {
            sqlite3_stmt* stmt = nullptr;
            // The persistent flag tells SQLite that the statement will be kept for long. A text
            // that fails to compile is not cached, so the next call tries it again.
            if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                return Error();
            found = cache_.emplace(sql, stmt).first;
        }
        *out = std::make_unique<Statement>(found->second);
        return Status::OK();
    }

    Status Error() const
    {
        const char* message = sqlite3_errmsg(db_);
        return Status::IOError(message && *message ? message : sqlite3_errstr(sqlite3_extended_errcode(db_)));
    }
    // Opened read-only, as SQLite does when the file cannot be written.
    bool ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }
    // Copies what it can of the WAL into the database file without waiting for anyone.
    bool Checkpoint()
    {
        // A passive checkpoint stops at what readers still need, and busy counts as success
        // because the next round carries on. Any other error returns false, which makes
        // `CheckpointLoop` reopen the connection.
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return rc == SQLITE_OK || rc == SQLITE_BUSY;
    }
    // Hands each row of `stmt` to `row`; the error when the rows stop short of the end.
    template <typename Fn>
    Status EachRow(Statement& stmt, Fn&& row)
    {
        int rc;
        while ((rc = stmt.Step()) == SQLITE_ROW) row(stmt);
        return rc == SQLITE_DONE ? Status::OK() : Error();
    }
    // Both this and `Changes` speak of the latest write on this connection, so they must be read
    // before another statement writes on it.
    std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(db_); }
    int Changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_;
    // Stays small because values are bound and not written into the SQL: `ListLedger`, for one,
    // adds at most two texts, with and without a device.
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}
// The flags are set under the mutex their loops wait with, so a thread cannot check the flag, miss
// the change and then sleep through the notify. Both threads use members of this object and must
// be joined before those are destroyed.
SqliteStore::~SqliteStore()
{
    if (writer_thread_.joinable()) {
        {
            std::lock_guard lock(puts_mutex_);
            closing_writer_ = true;
        }
        puts_queued_.notify_all();
        writer_thread_.join();  // commits and answers what is still queued
    }
    if (checkpoint_thread_.joinable()) {
        {
            std::lock_guard lock(checkpoint_mutex_);
            closing_ = true;
        }
        checkpoint_wake_.notify_all();
        checkpoint_thread_.join();
    }
}

void SqliteStore::CheckpointLoop()
{
    std::unique_lock lock(checkpoint_mutex_);
    // Returns false after a second without closing, which runs one checkpoint, and true as soon as
    // `closing_` is set. The mutex is free only during the wait, so the destructor waits for a
    // running checkpoint to end.
    while (!checkpoint_wake_.wait_for(lock, std::chrono::seconds(1), [this] { return closing_; })) {
        if (checkpointer_->Checkpoint()) continue;
        // Opened while the file could not be written: a fresh connection may now.
        std::unique_ptr<Connection> fresh;
        // When opening fails the old connection stays, and the next second tries again.
        if (OpenConnection(&fresh).ok()) checkpointer_ = std::move(fresh);
    }
}

Status SqliteStore::Open(const std::string& path, std::unique_ptr<Store>* store)
{
    std::unique_ptr<SqliteStore> opened(new SqliteStore(path));
    // The writer comes first: it creates the file if needed, switches it to WAL and makes the
    // tables before another connection opens it. The threads start last, so an early return
    // destroys a store with nothing to join.
    Status status = opened->OpenConnection(&opened->writer_);
    if (status.ok()) status = ConfigureWriter(*opened->writer_);
    if (status.ok()) status = opened->writer_->Exec(kSchema);
    if (status.ok()) status = opened->OpenConnection(&opened->checkpointer_);
    if (!status.ok()) return status;
    // The threads hold the raw pointer, which stays valid when the `unique_ptr` is moved to the
    // caller, as the object itself does not move.
    opened->checkpoint_thread_ = std::thread([store = opened.get()] { store->CheckpointLoop(); });
    opened->writer_thread_ = std::thread([store = opened.get()] { store->WriterLoop(); });
    *store = std::move(opened);
    return Status::OK();
}

Status SqliteStore::ConfigureWriter(Connection& writer)
{
    // WAL mode is stored in the database file, so readers and the checkpointer need not set it.
    // The other two settings belong to this connection and are needed again after each reopening.
    Status status = writer.Exec("PRAGMA journal_mode=WAL");
    // With automatic checkpoints off, no commit pays for copying the WAL; `CheckpointLoop` does
    // that work. Without that thread the WAL would grow with every write.
    if (status.ok()) status = writer.Exec("PRAGMA wal_autocheckpoint=0");
    // 67108864 is 64 * 1024 * 1024 bytes, or 64 MiB.
    if (status.ok()) status = writer.Exec("PRAGMA journal_size_limit=67108864");  // WAL shrinks after a burst
    return status;
}

// SQLite gives the WAL and shared-memory files the database file's mode when it makes them, so
// those made while the database was read-only stay read-only after it is writable again.
void SqliteStore::AlignSideFileModes() const
{
    std::error_code error;
    auto mode = std::filesystem::status(path_, error).permissions();
    // While the database file itself cannot be written, its mode is not one to copy to the others.
    if (error || ::access(path_.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = path_ + suffix;
        auto side_mode = std::filesystem::status(side, error).permissions();
        if (!error && side_mode != mode) std::filesystem::permissions(side, mode, error);
    }
}

// A writer that failed, or was opened while the file could not be written, is opened afresh
// before the next write, so the store comes back once the cause is gone.
Status SqliteStore::UsableWriter()
{
    // The caller holds `writer_mutex_`, since `writer_` may be replaced here and a reference to
    // the old connection would dangle.
    if (!writer_stale_ && !writer_->ReadOnly()) return Status::OK();
    AlignSideFileModes();
    std::unique_ptr<Connection> fresh;
    Status status = OpenConnection(&fresh);
    if (status.ok()) status = ConfigureWriter(*fresh);
    if (!status.ok()) return status;
    // The old writer is replaced only once the new one is configured. On an earlier failure it
    // stays, still marked stale or read-only, so the next write tries again.
    writer_ = std::move(fresh);
    writer_stale_ = writer_->ReadOnly();
    return writer_stale_ ? Status::IOError(path_ + " cannot be written (read-only file or folder)") : Status::OK();
}

// Only an IOError blames the connection. A refused redemption, an unknown id or a record that is
// not JSON leaves the writer in use, since a reopening would change nothing.
void SqliteStore::NoteWrite(const Status& status)
{
    if (status.IsIOError()) writer_stale_ = true;
}

Status SqliteStore::OpenConnection(std::unique_ptr<Connection>* out) const
{
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        Status status = Status::IOError(path_ + ": " + (db ? sqlite3_errmsg(db) : "cannot open"));
        // SQLite usually hands out a handle even when opening fails, and it must be closed after
        // its message is read. Closing a null handle does nothing.
        sqlite3_close(db);
        return status;
    }
    auto connection = std::make_unique<Connection>(db);
    // Waits up to 5 seconds for a lock another connection holds before reporting busy.
    sqlite3_busy_timeout(db, 5000);
    // In WAL mode NORMAL keeps every commit across a crash of the process; only an OS crash
    // or power loss can take back the last commits.
    Status status = connection->Exec("PRAGMA synchronous=NORMAL");
    if (!status.ok()) return status;
    *out = std::move(connection);
    return Status::OK();
}

// Opens a new reader only when none is idle, outside the lock so that others can take or return
// theirs meanwhile. The pool therefore grows to the largest number of reads that ran at once.
Status SqliteStore::AcquireReader(std::unique_ptr<Connection>* out)
{
    {
        std::lock_guard lock(readers_mutex_);
        if (!idle_readers_.empty()) {
            *out = std::move(idle_readers_.back());
            idle_readers_.pop_back();
            return Status::OK();
        }
    }
    return OpenConnection(out);
}

void SqliteStore::ReleaseReader(std::unique_ptr<Connection> connection)
{
    std::lock_guard lock(readers_mutex_);
    idle_readers_.push_back(std::move(connection));
}

// `fn` must leave no transaction open, because the reader goes back to the pool even when `fn`
// fails. Statements declared inside `fn` are gone by then, so the next borrower finds them reset.
template <typename Fn>
Status SqliteStore::WithReader(Fn&& fn)
{
    std::unique_ptr<Connection> reader;
    Status status = AcquireReader(&reader);
    if (!status.ok()) return status;
    status = fn(*reader);
    ReleaseReader(std::move(reader));
    return status;
}

Status SqliteStore::Put(std::string_view id, std::string_view document)
{
    std::promise<Status> committed;
    auto answer = committed.get_future();
    // The callback refers to the local promise, which is sound because `answer.get()` does not
    // return before the callback has set it. The call returns after the commit, so a later `Get`
    // sees the document.
    PutAsync(std::string(id), std::string(document), [&committed](Status status) { committed.set_value(status); });
    return answer.get();
}

Status SqliteStore::PutAfterLedger(std::string_view id, std::string_view document, double doller,
                                   std::optional<std::int64_t> seen, LedgerCatchUp* out)
{
    std::promise<Status> committed;
    auto answer = committed.get_future();
    QueuePut({std::string(id), std::string(document), doller, seen, out != nullptr,
              [&committed, out](Status status, const LedgerCatchUp& catch_up) {
                  // Filled before the promise is set, as the waiting caller may read `out` the
                  // moment it wakes.
                  if (out) *out = catch_up;
                  committed.set_value(status);
              }});
    return answer.get();
}

void SqliteStore::PutAsync(std::string id, std::string document, PutDone done)
{
    // Without a balance, `seen` or a wish for the catch-up, `PutOne` stores the document as it
    // came: no ledger read and no history row.
    QueuePut({std::move(id), std::move(document), std::nullopt, std::nullopt, false,
              [done = std::move(done)](Status status, const LedgerCatchUp&) { done(status); }});
}

void SqliteStore::PutAfterLedgerAsync(std::string id, std::string document, double doller,
                                      std::optional<std::int64_t> seen, LedgerPutDone done)
{
    QueuePut({std::move(id), std::move(document), doller, seen, true, std::move(done)});
}

// Only the put that finds the writer asleep wakes it: a signal to a busy writer is a futex call
// on the connection's thread that buys nothing.
void SqliteStore::QueuePut(PendingPut put)
{
    bool wake = false;
    {
        std::lock_guard lock(puts_mutex_);
        queued_puts_.push_back(std::move(put));
        // The swap reads the flag and clears it in one step under the lock. With the writer asleep
        // and three puts arriving, the first gets true and signals; the second and third get false
        // and just join the batch.
        std::swap(wake, writer_asleep_);
    }
    if (wake) puts_queued_.notify_one();
}

// While one batch commits without this lock, new puts gather in the queue and form the next batch:
// 50 puts that arrive during one commit share the next one. This spreads the cost of a commit over
// many writes.
void SqliteStore::WriterLoop()
{
    std::unique_lock lock(puts_mutex_);
    while (true) {
        while (!closing_writer_ && queued_puts_.empty()) {
            // Set again on each turn, because a wake-up with an empty queue goes back to waiting.
            // The lock is held from here until the wait gives it up, so no put can slip in between
            // unseen.
            writer_asleep_ = true;
            puts_queued_.wait(lock);
        }
        // Reached with an empty queue only when closing. Puts still queued at that point are
        // committed first, and the loop then comes back here.
        if (queued_puts_.empty()) return;
        std::vector<PendingPut> batch;
        batch.swap(queued_puts_);
        lock.unlock();
        CommitPuts(batch);
        lock.lock();
    }
}

// The `done` callbacks run on the writer thread with `writer_mutex_` held. One that waited for
// another write of this store would wait forever, so they must only pass the answer on.
void SqliteStore::CommitPuts(std::vector<PendingPut>& batch)
{
    std::lock_guard lock(writer_mutex_);
    Status status = UsableWriter();
    if (!status.ok()) {
        for (PendingPut& put : batch) put.done(status, LedgerCatchUp{});
        return;
    }
    std::vector<LedgerCatchUp> catch_ups(batch.size());
    status = writer_->Exec("BEGIN IMMEDIATE");
    // Stops at the first failure; the catch-ups gathered so far are dropped with the transaction.
    // Two puts of one device in a batch are applied in queue order, so the later one stands.
    for (size_t i = 0; status.ok() && i < batch.size(); ++i) status = PutOne(batch[i], &catch_ups[i]);
    if (status.ok()) status = writer_->Exec("COMMIT");
    if (status.ok()) {
        // Success is answered only after COMMIT, since a commit that fails takes back every write
        // of the batch.
        for (size_t i = 0; i < batch.size(); ++i) batch[i].done(Status::OK(), catch_ups[i]);
        return;
    }
    // One failed write must not fail the others: undo, then write each alone for its own answer.
    writer_->Exec("ROLLBACK");
    // Outside a transaction SQLite commits each statement by itself. In a batch of three whose
    // second copy cannot be rebased, the first and third are stored here and only the second gets
    // the error.
    for (PendingPut& put : batch) {
        LedgerCatchUp catch_up;
        Status alone = PutOne(put, &catch_up);
        NoteWrite(alone);
        put.done(alone, catch_up);
    }
}

Status SqliteStore::CountDocuments(std::int64_t* count)
{
    return WithReader([&](Connection& db) {
        std::unique_ptr<Statement> stmt;
        Status status = db.Prepare("SELECT COUNT(*) FROM documents", &stmt);
        if (!status.ok()) return status;
        if (stmt->Step() != SQLITE_ROW) return db.Error();
        *count = stmt->Int(0);
        return Status::OK();
    });
}

namespace {

// One statement, so the body and the entry are of the same moment.
constexpr const char* kReadWithLedger =
    "SELECT body, (SELECT COALESCE(MAX(entry), 0) FROM money_ledger WHERE android_id = ?1) "
    "FROM documents WHERE id = ?1";

// The columns are copied and the error is read before `Reset`, which invalidates the row. The
// reset itself is needed because `GetManyWithLedger` steps one statement for many ids, and a
// statement cannot be rebound in the middle of a run.
Status ReadWithLedger(SqliteStore::Connection& db, Statement& stmt, std::string_view id, std::string* document,
                      std::int64_t* last_entry)
{
    stmt.Bind(1, id);
    int rc = stmt.Step();
    Status status = rc == SQLITE_ROW ? Status::OK() : rc == SQLITE_DONE ? Status::NotFound("no document") : db.Error();
    if (rc == SQLITE_ROW) {
        stmt.CopyText(0, document);
        *last_entry = stmt.Int(1);
    }
    stmt.Reset();
    return status;
}

Status ReadDocument(SqliteStore::Connection& db, std::string_view id, std::string* document)
{
    std::unique_ptr<Statement> stmt;
    Status status = db.Prepare("SELECT body FROM documents WHERE id = ?", &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, id);
    int rc = stmt->Step();
    if (rc == SQLITE_DONE) return Status::NotFound("no document");
    if (rc != SQLITE_ROW) return db.Error();
    *document = stmt->Text(0);
    return Status::OK();
}

Status WriteDocument(SqliteStore::Connection& db, std::string_view id, std::string_view document)
{
    std::unique_ptr<Statement> stmt;
    Status status = db.Prepare(
        "INSERT INTO documents (id, body, updated_at) VALUES (?, ?, ?) "
        "ON CONFLICT (id) DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at",
        &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, id);
    stmt->Bind(2, document);
    stmt->Bind(3, Now());
    return stmt->Step() == SQLITE_DONE ? Status::OK() : db.Error();
}

// Gives the device's newest entry number and the sum of the amounts after `seen`. With entries 3,
// 4 and 5 of -100, -500 and +200 and `seen` 3, `last_entry` is 5 and `added` is -300.
Status ReadCatchUp(SqliteStore::Connection& db, std::string_view id, std::int64_t seen, LedgerCatchUp* out)
{
    std::unique_ptr<Statement> stmt;
    Status status = db.Prepare(
        "SELECT COALESCE(MAX(entry), 0), COALESCE(SUM(CASE WHEN entry > ? THEN amount ELSE 0 END), 0) "
        "FROM money_ledger WHERE android_id = ?",
        &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, seen);
    stmt->Bind(2, id);
    // An aggregate without GROUP BY yields one row even when nothing matches, with COALESCE
    // turning its NULLs into 0, so anything but a row is an error.
    if (stmt->Step() != SQLITE_ROW) return db.Error();
    out->last_entry = stmt->Int(0);
    out->added = stmt->Int(1);
    return Status::OK();
}

// Appends to the balance history unless the last balance there is the same (within a float's
// noise), in the caller's transaction: every change of a stored `Doller` comes through here.
Status AppendBalance(SqliteStore::Connection& db, std::string_view device, double doller, std::string_view source)
{
    // Only the newest row is compared. After 700, a save of 700.0000001 adds nothing, 650 adds a
    // row, and 700 again adds another. A device without history gets its first row, as the inner
    // select is then empty.
    std::unique_ptr<Statement> stmt;
    Status status = db.Prepare(
        "INSERT INTO balance_history (android_id, at, doller, source) SELECT ?1, ?2, ?3, ?4 "
        "WHERE NOT EXISTS (SELECT 1 FROM (SELECT doller FROM balance_history WHERE android_id = ?1 "
        "ORDER BY id DESC LIMIT 1) WHERE ABS(doller - ?3) < 1e-6)",
        &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, device);
    stmt->Bind(2, Now());
    stmt->Bind(3, doller);
    stmt->Bind(4, source);
    return stmt->Step() == SQLITE_DONE ? Status::OK() : db.Error();
}

// Adds `amount` to the balance of `document`, the device's record as this transaction read it,
// stores it and writes the change down as the next ledger entry. A device without a document
// still gets the entry, so the ledger stays whole.
Status ChangeBalance(SqliteStore::Connection& db, const std::string& id, std::optional<std::string> document,
                     std::int64_t amount, std::int64_t redemption_id, const char* reason, std::int64_t* entry)
{
    // Stays 0 in the ledger entry when the device has no document.
    double balance = 0;
    if (document) {
        Status status = RecordBalance::Add(&*document, amount, &balance);
        if (status.ok()) status = WriteDocument(db, id, *document);
        if (status.ok()) status = AppendBalance(db, id, balance, reason);
        if (!status.ok()) return status;
    }

    LedgerCatchUp position;
    // Only `last_entry` is used: the next number is that plus one, so a device's first entry is 1.
    // The caller's write transaction keeps another writer from reading the same maximum, and
    // UNIQUE (android_id, entry) would refuse a double.
    Status status = ReadCatchUp(db, id, 0, &position);
    if (!status.ok()) return status;
    std::unique_ptr<Statement> stmt;
    status = db.Prepare(
        "INSERT INTO money_ledger (android_id, entry, amount, balance, redemption_id, reason, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        &stmt);
    if (!status.ok()) return status;
    *entry = position.last_entry + 1;
    stmt->Bind(1, id);
    stmt->Bind(2, *entry);
    stmt->Bind(3, amount);
    stmt->Bind(4, balance);
    stmt->Bind(5, redemption_id);
    stmt->Bind(6, std::string_view(reason));
    stmt->Bind(7, Now());
    return stmt->Step() == SQLITE_DONE ? Status::OK() : db.Error();
}

// A comparison is 0 or 1 in SQLite, so SUM counts the rows where it holds. The window's start is
// excluded: with `since` 940, a request made at 940 is not recent and one at 941 is. Decided
// requests count as recent too.
Status CountRequests(SqliteStore::Connection& db, const std::string& id, std::int64_t since, std::int64_t* pending,
                     std::int64_t* recent)
{
    std::unique_ptr<Statement> stmt;
    Status status = db.Prepare(
        "SELECT COALESCE(SUM(state = 0), 0), COALESCE(SUM(created_at > ?), 0) FROM redemptions WHERE android_id = ?",
        &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, since);
    stmt->Bind(2, id);
    if (stmt->Step() != SQLITE_ROW) return db.Error();
    *pending = stmt->Int(0);
    *recent = stmt->Int(1);
    return Status::OK();
}

// The checks and the insert of one redemption, run inside an open write transaction.
Status CheckAndInsert(SqliteStore::Connection& db, Redemption* request, const RedemptionRules& rules)
{
    std::string document;
    // The document is read inside the transaction that later debits it, so the balance
    // `check_document` judges is the one the amount is taken from.
    Status status = ReadDocument(db, request->android_id, &document);
    if (status.IsNotFound()) return Status::NotFound("no record for this device");
    if (!status.ok()) return status;
    status = rules.check_document(document);
    if (!status.ok()) return status;

    std::int64_t now = Now(), pending = 0, recent = 0;
    status = CountRequests(db, request->android_id, now - rules.window_seconds, &pending, &recent);
    if (!status.ok()) return status;
    if (pending > 0) return Status::Refused("a request is already pending");
    if (recent >= rules.max_requests_per_window) return Status::Refused("too many requests");

    std::unique_ptr<Statement> stmt;
    status = db.Prepare(
        "INSERT INTO redemptions (android_id, mobile_no, currency, payment_type, is_indian, currency_type, "
        "state, created_at) VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
        &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, request->android_id);
    stmt->Bind(2, request->mobile_no);
    stmt->Bind(3, static_cast<std::int64_t>(request->currency));
    stmt->Bind(4, request->payment_type);
    stmt->Bind(5, static_cast<std::int64_t>(request->is_indian ? 1 : 0));
    stmt->Bind(6, request->currency_type);
    stmt->Bind(7, now);
    if (stmt->Step() != SQLITE_DONE) return db.Error();
    // The ledger entry refers to this id, so the insert has to come before the debit. These fields
    // are filled before the commit and mean something only when the whole call returns OK.
    request->id = db.LastInsertId();
    request->state = Redemption::kPending;
    request->created_at = now;
    stmt.reset();
    // A request with `currency` 500 is written as an entry of -500. The reason `redeemed` is what
    // `CreditRejected` looks for, so the two texts must stay equal.
    return ChangeBalance(db, request->android_id, std::move(document), -request->currency, request->id, "redeemed",
                         &request->ledger_entry);
}

// Gives a rejected request's value back, when it was taken off (older requests were not).
Status CreditRejected(SqliteStore::Connection& db, std::int64_t redemption_id)
{
    std::unique_ptr<Statement> stmt;
    Status status = db.Prepare(
        "SELECT android_id, amount FROM money_ledger WHERE redemption_id = ? AND reason = 'redeemed'", &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, redemption_id);
    int rc = stmt->Step();
    // No debit was written for this request, so there is nothing to give back and the rejection
    // stands.
    if (rc == SQLITE_DONE) return Status::OK();
    if (rc != SQLITE_ROW) return db.Error();
    std::string id = stmt->Text(0);
    std::int64_t debit = stmt->Int(1);
    // The id is already copied out, so the select can end here, before the same ledger is written.
    stmt.reset();
    std::string document;
    status = ReadDocument(db, id, &document);
    if (!status.ok() && !status.IsNotFound()) return status;
    std::int64_t entry = 0;
    // The debit is stored negative, so its negation is the credit: -500 gives +500. A device
    // without a document gets the ledger entry alone.
    return ChangeBalance(db, id, status.ok() ? std::optional(std::move(document)) : std::nullopt, -debit, redemption_id,
                         "rejected", &entry);
}

// The state change, its audit row and a rejection's credit, run inside an open write transaction.
Status Decide(SqliteStore::Connection& db, std::int64_t id, int new_state, std::string_view address)
{
    std::unique_ptr<Statement> stmt;
    // The condition on the state lets a request be decided once. A second decision matches no row
    // and is rolled back, so a rejection cannot credit twice.
    Status status = db.Prepare("UPDATE redemptions SET state = ? WHERE id = ? AND state = 0", &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, static_cast<std::int64_t>(new_state));
    stmt->Bind(2, id);
    if (stmt->Step() != SQLITE_DONE) return db.Error();
    // Must come before the audit insert, which would set the count anew. An unknown id and a
    // request already decided get the same answer.
    if (db.Changes() != 1) return Status::NotFound("no pending request with that id");
    stmt.reset();
    status = db.Prepare("INSERT INTO redemption_audit (redemption_id, at, state, address) VALUES (?, ?, ?, ?)", &stmt);
    if (!status.ok()) return status;
    stmt->Bind(1, id);
    stmt->Bind(2, Now());
    stmt->Bind(3, static_cast<std::int64_t>(new_state));
    stmt->Bind(4, address);
    if (stmt->Step() != SQLITE_DONE) return db.Error();
    stmt.reset();
    return new_state == Redemption::kRejected ? CreditRejected(db, id) : Status::OK();
}

}  // namespace

// Stores one copy after applying the ledger entries it has not seen. A copy with `Doller` 1200 and
// `seen` 3, when entry 4 took 500, is stored with 700, and `catch_up` tells the device `added`
// -500 and `last_entry` 4. Runs with `writer_mutex_` held.
Status SqliteStore::PutOne(const PendingPut& put, LedgerCatchUp* catch_up)
{
    *catch_up = LedgerCatchUp{};
    if (put.seen || put.wants_catch_up) {
        Status status =
            ReadCatchUp(*writer_, put.id, put.seen.value_or(std::numeric_limits<std::int64_t>::max()), catch_up);
        if (!status.ok()) return status;
    }
    // Declared outside the block below because `body` may point into it until the write is done.
    std::string rebased;
    std::string_view body = put.document;
    // Unseen entries that cancel out, such as a debit of -500 and its credit of +500, leave the
    // document as it was sent.
    if (catch_up->added != 0) {
        rebased = put.document;
        double balance = 0;
        Status status = RecordBalance::Add(&rebased, catch_up->added, &balance);
        if (!status.ok()) return status;
        body = rebased;
    }
    Status status = WriteDocument(*writer_, put.id, body);
    if (status.ok() && put.doller) {
        // The history gets the balance after rebasing, from the caller's `doller` and not from the
        // document.
        double stored = *put.doller + static_cast<double>(catch_up->added);
        status = AppendBalance(*writer_, put.id, stored, BalanceChange::kSave);
    }
    return status;
}

Status SqliteStore::Get(std::string_view id, std::string* document)
{
    return WithReader([&](Connection& db) { return ReadDocument(db, id, document); });
}

Status SqliteStore::GetWithLedger(std::string_view id, std::string* document, std::int64_t* last_entry)
{
    return WithReader([&](Connection& db) {
        std::unique_ptr<Statement> stmt;
        Status status = db.Prepare(kReadWithLedger, &stmt);
        return status.ok() ? ReadWithLedger(db, *stmt, id, document, last_entry) : status;
    });
}

// One reader, statement and read transaction for the whole batch: every read of it sees the
// same commit, made after the last of them was asked for. A read that fails fails alone.
void SqliteStore::GetManyWithLedger(std::vector<DocumentRead>& reads)
{
    Status status = WithReader([&](Connection& db) {
        std::unique_ptr<Statement> stmt;
        Status status = db.Prepare(kReadWithLedger, &stmt);
        if (!status.ok()) return status;
        // The transaction gives all the reads one snapshot. If BEGIN fails they still run, each
        // with a snapshot of its own.
        bool in_transaction = db.Exec("BEGIN").ok();
        for (DocumentRead& read : reads)
            read.status = ReadWithLedger(db, *stmt, read.id, &read.document, &read.last_entry);
        // A reader left inside a transaction would answer later batches from an old snapshot.
        if (in_transaction && !db.Exec("COMMIT").ok()) db.Exec("ROLLBACK");
        return Status::OK();
    });
    // An error here means that no reader could be opened or the statement not prepared, so no read
    // ran and all of them get the same answer.
    if (status.ok()) return;
    for (DocumentRead& read : reads) read.status = status;
}

Status SqliteStore::CatchUpLedger(std::string_view id, std::int64_t seen, LedgerCatchUp* out)
{
    return WithReader([&](Connection& db) { return ReadCatchUp(db, id, seen, out); });
}

Status SqliteStore::ListLedger(std::string_view id, std::vector<LedgerEntry>* out)
{
    return WithReader([&](Connection& db) {
        // An empty id lists the entries of all devices. The order is that of insertion, which
        // within one device is also the order of its entry numbers.
        std::string sql =
            "SELECT entry, android_id, amount, balance, redemption_id, reason, created_at "
            "FROM money_ledger " +
            std::string(id.empty() ? "" : "WHERE android_id = ? ") + "ORDER BY id";
        std::unique_ptr<Statement> stmt;
        Status status = db.Prepare(sql, &stmt);
        if (!status.ok()) return status;
        if (!id.empty()) stmt->Bind(1, id);
        // Cleared only once the statement is ready: an earlier failure leaves the caller's list
        // alone, while one in mid-read leaves the rows read so far.
        out->clear();
        return db.EachRow(*stmt, [&](Statement& row) {
            LedgerEntry e;
            e.entry = row.Int(0);
            e.android_id = row.Text(1);
            e.amount = row.Int(2);
            e.balance = row.Real(3);
            e.redemption_id = row.Int(4);
            e.reason = row.Text(5);
            e.created_at = row.Int(6);
            out->push_back(std::move(e));
        });
    });
}

// Runs `fn` as one transaction: its changes are all kept when it returns OK and all undone
// otherwise. It shares `writer_mutex_` with `CommitPuts`, so a redemption falls before or after a
// batch of saves, not within it.
template <typename Fn>
Status SqliteStore::InWriteTransaction(Fn&& fn)
{
    std::lock_guard lock(writer_mutex_);
    Status status = UsableWriter();
    // IMMEDIATE takes the write lock at the start. What `fn` reads then cannot change before it
    // writes, and it does not fail halfway for want of the lock.
    if (status.ok()) status = writer_->Exec("BEGIN IMMEDIATE");
    if (!status.ok()) {
        NoteWrite(status);
        return status;
    }
    status = fn(*writer_);
    Status end = writer_->Exec(status.ok() ? "COMMIT" : "ROLLBACK");
    // A failed COMMIT may leave the transaction open. Exec reports it as an IOError, so the writer
    // is marked stale and its replacement closes the old handle, which rolls back. When `fn`
    // failed, its own error is the one reported.
    NoteWrite(status.ok() ? end : status);
    return status.ok() ? end : status;
}

Status SqliteStore::SubmitRedemption(Redemption* request, const RedemptionRules& rules)
{
    return InWriteTransaction([&](Connection& db) { return CheckAndInsert(db, request, rules); });
}

Status SqliteStore::ListRedemptions(std::optional<int> state, std::vector<Redemption>* out)
{
    return WithReader([&](Connection& db) {
        std::string sql = std::string(kRedemptionColumns) + (state ? "WHERE state = ? " : "") + "ORDER BY id";
        std::unique_ptr<Statement> stmt;
        Status status = db.Prepare(sql, &stmt);
        if (!status.ok()) return status;
        if (state) stmt->Bind(1, static_cast<std::int64_t>(*state));
        out->clear();
        return db.EachRow(*stmt, [&](Statement& row) { out->push_back(ReadRedemption(row)); });
    });
}

Status SqliteStore::DecideRedemption(std::int64_t id, int new_state, std::string_view address)
{
    // Keeps a request from being set back to pending or to a number outside the enum, either of
    // which would still get an audit row.
    if (new_state != Redemption::kApproved && new_state != Redemption::kRejected)
        return Status::InvalidArgument("a request can only be approved or rejected");
    return InWriteTransaction([&](Connection& db) { return Decide(db, id, new_state, address); });
}

// Tries the paths real calls take, a pooled reader and then the shared writer. The reader is
// returned before the writer's lock is taken, and the probe waits for a batch in progress.
Status SqliteStore::CheckReady()
{
    Status status = WithReader([](Connection& db) { return db.Exec("SELECT COUNT(*) FROM documents WHERE id = ''"); });
    if (!status.ok()) return Status::IOError("cannot read: " + status.message());
    std::lock_guard lock(writer_mutex_);
    status = UsableWriter();
    if (status.ok()) status = writer_->Exec(kWriteProbe);
    if (!status.ok()) {
        // The probe may have stopped after its BEGIN, which would make the next BEGIN fail. With
        // no transaction open this does nothing but return an error, which is ignored. Marking the
        // writer stale has the next write open a fresh one.
        writer_->Exec("ROLLBACK");
        writer_stale_ = true;
        return Status::IOError("cannot write: " + status.message());
    }
    return Status::OK();
}

Status SqliteStore::ListAudit(std::string_view device, std::vector<AuditEntry>* out)
{
    return WithReader([&](Connection& db) {
        std::unique_ptr<Statement> stmt;
        Status status = db.Prepare(
            "SELECT a.redemption_id, a.at, a.state, a.address FROM redemption_audit a "
            "JOIN redemptions r ON r.id = a.redemption_id WHERE r.android_id = ? ORDER BY a.id",
            &stmt);
        if (!status.ok()) return status;
        stmt->Bind(1, device);
        out->clear();
        return db.EachRow(*stmt, [&](Statement& row) {
            out->push_back({row.Int(0), row.Int(1), static_cast<int>(row.Int(2)), row.Text(3)});
        });
    });
}

Status SqliteStore::ListBalanceHistory(std::string_view device, std::vector<BalanceChange>* out)
{
    return WithReader([&](Connection& db) {
        std::unique_ptr<Statement> stmt;
        Status status =
            db.Prepare("SELECT at, doller, source FROM balance_history WHERE android_id = ? ORDER BY id", &stmt);
        if (!status.ok()) return status;
        stmt->Bind(1, device);
        out->clear();
        // The braces fill `BalanceChange` by position, so the select's columns must stay in the
        // order of its fields.
        return db.EachRow(*stmt, [&](Statement& row) { out->push_back({row.Int(0), row.Real(1), row.Text(2)}); });
    });
}

Status SqliteStore::CountRedemptionsByState(std::map<int, std::int64_t>* counts)
{
    return WithReader([&](Connection& db) {
        std::unique_ptr<Statement> stmt;
        Status status = db.Prepare("SELECT state, COUNT(*) FROM redemptions GROUP BY state", &stmt);
        if (!status.ok()) return status;
        counts->clear();
        // A state without requests yields no row and so no key in the map, rather than a count of
        // 0.
        return db.EachRow(*stmt, [&](Statement& row) { (*counts)[static_cast<int>(row.Int(0))] = row.Int(1); });
    });
}

}  // namespace trivexa::server
