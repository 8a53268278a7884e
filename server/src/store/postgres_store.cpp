/*
 * Keeps documents, redemption requests, the money ledger, audit rows and the balance history in
 * PostgreSQL. Public calls put a read, a write or a general call on a queue under mutex_; worker
 * threads, one per connection, take them in WorkLoop and answer through a callback or a future.
 * Document reads and writes go in batches, the rest one call at a time. Saves, submissions and
 * decisions take the device's advisory lock before they read its document or ledger, so those of
 * one device follow one another. The destructor lets the queues drain.
 */
#include "store/postgres_store.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <future>
#include <limits>
#include <unordered_map>

#include "store/postgres_array.h"
#include "store/postgres_connection.h"
#include "store/record_balance.h"
#include "store/redemption_columns.h"
#include "store/store_clock.h"

namespace trivexa::server {

namespace {

// Run at each Open, hence IF NOT EXISTS throughout. Two constraints back the code's own checks:
// one_pending_per_device allows a device a single request in state 0, which is pending, and UNIQUE
// (android_id, entry) turns down a ledger number used twice.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS documents (
  id TEXT PRIMARY KEY,
  body TEXT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS redemptions (
  id BIGSERIAL PRIMARY KEY,
  android_id TEXT NOT NULL,
  mobile_no TEXT NOT NULL,
  currency INTEGER NOT NULL,
  payment_type TEXT NOT NULL,
  is_indian BOOLEAN NOT NULL,
  currency_type TEXT NOT NULL,
  state INTEGER NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS redemptions_by_device ON redemptions (android_id, created_at);
CREATE UNIQUE INDEX IF NOT EXISTS one_pending_per_device ON redemptions (android_id) WHERE state = 0;
CREATE TABLE IF NOT EXISTS money_ledger (
  id BIGSERIAL PRIMARY KEY,
  android_id TEXT NOT NULL,
  entry BIGINT NOT NULL,
  amount BIGINT NOT NULL,
  balance DOUBLE PRECISION NOT NULL,
  redemption_id BIGINT NOT NULL,
  reason TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  UNIQUE (android_id, entry)
);
CREATE INDEX IF NOT EXISTS money_ledger_by_redemption ON money_ledger (redemption_id);
CREATE TABLE IF NOT EXISTS redemption_audit (
  id BIGSERIAL PRIMARY KEY,
  redemption_id BIGINT NOT NULL,
  at BIGINT NOT NULL,
  state INTEGER NOT NULL,
  address TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS redemption_audit_by_request ON redemption_audit (redemption_id);
CREATE TABLE IF NOT EXISTS balance_history (
  id BIGSERIAL PRIMARY KEY,
  android_id TEXT NOT NULL,
  at BIGINT NOT NULL,
  doller DOUBLE PRECISION NOT NULL,
  source TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS balance_history_by_device ON balance_history (android_id, id);
)sql";

// Seventeen digits carry a double through text and back unchanged.
std::string DoubleText(double value)
{
    // The longest result, such as -1.7976931348623157e+308, is 24 characters, so 32 hold it with
    // its null.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Commits when `fn` returns OK and rolls back otherwise. The status of COMMIT becomes the answer,
// so OK means committed; after a rollback the reason from `fn` is kept and the ROLLBACK's own
// status is dropped.
template <typename Fn>
Status InTransaction(PostgresConnection& db, Fn&& fn)
{
    Status status = db.Exec("BEGIN");
    if (!status.ok()) return status;
    status = fn();
    Status end = db.Exec(status.ok() ? "COMMIT" : "ROLLBACK");
    return status.ok() ? end : status;
}

// Serialises everything that reads and writes one device's document and ledger.
Status LockDevice(PostgresConnection& db, const std::string& id)
{
    // The lock ends with the transaction, so this belongs after BEGIN. Two ids with the same hash
    // share a lock and merely wait for each other.
    return db.Query("SELECT pg_advisory_xact_lock(hashtext($1))", {id})->ToStatus();
}

Status WriteDocument(PostgresConnection& db, const std::string& id, const std::string& document)
{
    return db
        .Query(
            "INSERT INTO documents (id, body, updated_at) VALUES ($1, $2, $3) "
            "ON CONFLICT (id) DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at",
            {id, document, std::to_string(Now())})
        ->ToStatus();
}

// Tells the last entry number and the sum of the amounts after `seen`; a device without entries
// gets 0 and 0. With entries 1: -10, 2: -20 and 3: +20, a `seen` of 2 gives last_entry 3 and added
// 20, while a `seen` of 1 gives added 0.
Status ReadCatchUp(PostgresConnection& db, const std::string& id, std::int64_t seen, LedgerCatchUp* out)
{
    auto result = db.Query(
        "SELECT COALESCE(MAX(entry), 0), COALESCE(SUM(amount) FILTER (WHERE entry > $2), 0) "
        "FROM money_ledger WHERE android_id = $1",
        {id, std::to_string(seen)});
    if (!result->Ok()) return result->ToStatus();
    out->last_entry = result->Int(0, 0);
    out->added = result->Int(0, 1);
    return Status::OK();
}

// Appends to the balance history unless the last balance there is the same (within a float's
// noise), in the caller's transaction: every change the server makes to a stored `Doller` comes
// through here, and saves follow the same rule in PlanSaves.
Status AppendBalance(PostgresConnection& db, std::string_view device, double doller, std::string_view source)
{
    // Without any history yet, the inner SELECT finds nothing and the row goes in; after a last
    // balance of 50, another 50 adds none.
    return db
        .Query(
            "INSERT INTO balance_history (android_id, at, doller, source) "
            "SELECT $1::text, $2::bigint, $3::double precision, $4::text WHERE NOT EXISTS (SELECT 1 FROM "
            "(SELECT doller FROM balance_history WHERE android_id = $1 ORDER BY id DESC LIMIT 1) last "
            "WHERE ABS(last.doller - $3::double precision) < 1e-6)",
            {std::string(device), std::to_string(Now()), DoubleText(doller), std::string(source)})
        ->ToStatus();
}

// The device's stored record, or none when it has none.
Status ReadDocument(PostgresConnection& db, const std::string& id, std::optional<std::string>* document)
{
    auto result = db.Query("SELECT body FROM documents WHERE id = $1", {id});
    if (!result->Ok()) return result->ToStatus();
    // With no row `*document` is left alone, so callers pass an empty optional.
    if (result->Rows() == 1) *document = result->Text(0, 0);
    return Status::OK();
}

// Adds `amount` to the balance of `document`, the device's record as this transaction read it,
// stores it and writes the change down as the next ledger entry. A device without a document
// still gets the entry, so the ledger stays whole.
Status ChangeBalance(PostgresConnection& db, const std::string& id, std::optional<std::string> document,
                     std::int64_t amount, std::int64_t redemption_id, const char* reason, std::int64_t* entry)
{
    // Stays 0 in the ledger entry of a device without a document. Otherwise the same value goes to
    // the history and to the ledger.
    double balance = 0;
    if (document) {
        Status status = RecordBalance::Add(&*document, amount, &balance);
        if (status.ok()) status = WriteDocument(db, id, *document);
        if (status.ok()) status = AppendBalance(db, id, balance, reason);
        if (!status.ok()) return status;
    }
    LedgerCatchUp position;
    // Just the last entry number matters here; the sum goes unused. Adding one to it is sound
    // because the callers hold the device lock: after entry 7 this writes 8, and no other
    // submission or decision can take 8 meanwhile.
    Status status = ReadCatchUp(db, id, 0, &position);
    if (!status.ok()) return status;
    *entry = position.last_entry + 1;
    return db
        .Query(
            "INSERT INTO money_ledger (android_id, entry, amount, balance, redemption_id, reason, created_at) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7)",
            {id, std::to_string(*entry), std::to_string(amount), DoubleText(balance), std::to_string(redemption_id),
             reason, std::to_string(Now())})
        ->ToStatus();
}

// Caps what one worker takes from a queue in a turn, leaving the rest for others.
constexpr size_t kMaxBatch = 128;

// Body and last entry come from one snapshot, so the number fits the body it is sent with. An id
// without a document yields no row, and the rows come in no set order; AnswerGets matches them by
// id.
constexpr const char* kReadDocuments =
    "SELECT d.id, d.body, COALESCE((SELECT MAX(entry) FROM money_ledger m WHERE m.android_id = d.id), 0) "
    "FROM documents d WHERE d.id = ANY($1::text[])";

// In ascending order of the lock keys, so that transactions holding several never wait on
// each other in a circle.
constexpr const char* kLockDevices =
    "SELECT pg_advisory_xact_lock(key) FROM "
    "(SELECT DISTINCT hashtext(id) AS key FROM unnest($1::text[]) AS id ORDER BY key) AS devices";

// A statement of its own after the locks, so it sees every ledger entry committed before them.
// Per write, in order: the last entry, the amounts after the entries the copy holds, and the
// last balance in the history (null when there is none).
constexpr const char* kLedgerPositions =
    "SELECT COALESCE((SELECT MAX(entry) FROM money_ledger m WHERE m.android_id = p.id), 0), "
    "COALESCE((SELECT SUM(amount) FROM money_ledger m WHERE m.android_id = p.id AND m.entry > p.seen), 0), "
    "(SELECT doller FROM balance_history h WHERE h.android_id = p.id ORDER BY h.id DESC LIMIT 1) "
    "FROM unnest($1::text[], $2::bigint[]) WITH ORDINALITY AS p(id, seen, n) ORDER BY p.n";

// The documents (each id once) and the history rows, in order.
constexpr const char* kWriteSaves =
    "WITH written AS (INSERT INTO documents (id, body, updated_at) "
    "SELECT id, body, $3::bigint FROM unnest($1::text[], $2::text[]) AS d(id, body) "
    "ON CONFLICT (id) DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at), "
    "history AS (INSERT INTO balance_history (android_id, at, doller, source) "
    "SELECT id, $3::bigint, doller, $6::text FROM unnest($4::text[], $5::double precision[]) WITH ORDINALITY "
    "AS h(id, doller, n) ORDER BY n) "
    "SELECT 1";

// The writes of a batch of devices each written once, in one statement after the locks: each
// write's ledger position, and, only when every copy holds all its device's ledger entries,
// the documents as they are and the history rows whose balance differs from the last one.
constexpr const char* kWriteCurrent =
    "WITH p AS (SELECT p.id, p.body, p.doller, p.n, "
    "COALESCE((SELECT MAX(entry) FROM money_ledger m WHERE m.android_id = p.id), 0) AS last_entry, "
    "COALESCE((SELECT SUM(amount) FROM money_ledger m WHERE m.android_id = p.id AND m.entry > p.seen), 0) "
    "AS added, "
    "(SELECT doller FROM balance_history h WHERE h.android_id = p.id ORDER BY h.id DESC LIMIT 1) AS last_doller "
    "FROM unnest($1::text[], $2::text[], $3::bigint[], $4::double precision[]) WITH ORDINALITY "
    "AS p(id, body, seen, doller, n)), "
    "current AS (SELECT NOT EXISTS (SELECT 1 FROM p WHERE added <> 0) AS yes), "
    "written AS (INSERT INTO documents (id, body, updated_at) "
    "SELECT id, body, $5::bigint FROM p, current WHERE current.yes "
    "ON CONFLICT (id) DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at), "
    "history AS (INSERT INTO balance_history (android_id, at, doller, source) "
    "SELECT id, $5::bigint, doller, $6::text FROM p, current WHERE current.yes AND doller IS NOT NULL "
    "AND (last_doller IS NULL OR ABS(last_doller - doller) >= 1e-6) ORDER BY n) "
    "SELECT last_entry, added FROM p ORDER BY n";

// Ends the transaction so that its locks are freed and the connection can take other work. The
// result of ROLLBACK is ignored: the caller needs the reason that came first.
Status RolledBack(PostgresConnection& db, const Status& status)
{
    db.Exec("ROLLBACK");
    return status;
}

// What one transaction of writes stores: each document once, as its last write left it, and
// the history rows the writes add, each compared with the balance before it.
// The documents are the queued ones where the ledger changes none, so nothing is copied.
struct SaveRows {
    // The views point into the queued writes and into caught_up, which must both outlive their
    // use. caught_up is a deque because adding at its end does not move the strings already there;
    // a vector could move them and leave views dangling.
    std::vector<std::string_view> ids, bodies, history_ids;
    std::vector<double> history_dollers;
    std::deque<std::string> caught_up;  // the bodies the ledger changed
};

// Row i of `positions` belongs to puts[i], as kLedgerPositions orders it. For each write in turn
// this adds the ledger amounts the copy lacks, picks the body to store and decides whether the
// balance needs a history row. Nothing is sent from here, so after an error the caller has just
// the rollback to do.
Status PlanSaves(const std::vector<PostgresStore::PendingPut>& puts, const PostgresResult& positions,
                 std::vector<LedgerCatchUp>* catch_ups, SaveRows* rows)
{
    std::unordered_map<std::string_view, size_t> document_slot;
    std::unordered_map<std::string_view, std::optional<double>> last_balance;
    catch_ups->assign(puts.size(), LedgerCatchUp{});
    for (size_t i = 0; i < puts.size(); ++i) {
        const PostgresStore::PendingPut& put = puts[i];
        const int row = static_cast<int>(i);
        LedgerCatchUp& catch_up = (*catch_ups)[i];
        catch_up.last_entry = positions.Int(row, 0);
        catch_up.added = positions.Int(row, 1);
        std::string_view body = put.document;
        // A copy that lacks entries is changed in a string of its own; the queued document stays
        // as it came.
        if (catch_up.added != 0) {
            std::string& changed = rows->caught_up.emplace_back(put.document);
            double balance = 0;
            Status status = RecordBalance::Add(&changed, catch_up.added, &balance);
            if (!status.ok()) return status;
            body = changed;
        }
        // A second write of an id replaces the body in the first one's slot, since one INSERT ...
        // ON CONFLICT cannot update the same row twice.
        auto [slot, first_write] = document_slot.try_emplace(put.id, rows->ids.size());
        if (first_write) {
            rows->ids.push_back(put.id);
            rows->bodies.push_back(body);
        } else {
            rows->bodies[slot->second] = body;
        }
        // A plain Put carries no balance and leaves no history.
        if (!put.doller) continue;
        auto [last, first_save] = last_balance.try_emplace(put.id);
        // A device's first balance is compared with the stored history, later ones with the last
        // row planned here.
        if (first_save && !positions.IsNull(row, 2)) last->second = positions.Real(row, 2);
        // The balance after the catch-up: a copy with 100 that lacks a debit of 30 is stored as
        // 70. If the debit already put 70 into the history, no row is added.
        double stored = *put.doller + static_cast<double>(catch_up.added);
        // Unchanged within a float's noise: no row, as for a single save.
        if (last->second && std::fabs(*last->second - stored) < 1e-6) continue;
        rows->history_ids.push_back(put.id);
        rows->history_dollers.push_back(stored);
        last->second = stored;
    }
    return Status::OK();
}

// The rows as the statement takes them.
struct SaveArrays {
    // The arrays hold copies of the bytes, and a PostgresParam made from one points into it, so
    // this object has to live until the statement has been sent.
    explicit SaveArrays(const SaveRows& rows) : bodies(PostgresArray::Of::kText, ElementBytes(rows.bodies))
    {
        for (std::string_view id : rows.ids) ids.Add(id);
        for (std::string_view body : rows.bodies) bodies.Add(body);
        for (std::string_view id : rows.history_ids) history_ids.Add(id);
        for (double doller : rows.history_dollers) history_dollers.Add(doller);
    }

    static size_t ElementBytes(const std::vector<std::string_view>& texts)
    {
        // Four bytes of length go in front of each text: bodies of 10 and 20 bytes come to 38.
        size_t bytes = 0;
        for (std::string_view text : texts) bytes += sizeof(std::uint32_t) + text.size();
        return bytes;
    }

    PostgresArray ids{PostgresArray::Of::kText};
    PostgresArray bodies;
    PostgresArray history_ids{PostgresArray::Of::kText}, history_dollers{PostgresArray::Of::kDouble};
};

// The batch in one round trip: `*stored` is false when a copy lacks ledger entries, and then
// nothing was written.
Status SaveCurrent(PostgresConnection& db, const std::vector<PostgresStore::PendingPut>& puts,
                   std::vector<LedgerCatchUp>* catch_ups, bool* stored)
{
    size_t body_bytes = 0;
    for (const auto& put : puts) body_bytes += sizeof(std::uint32_t) + put.document.size();
    PostgresArray ids(PostgresArray::Of::kText), bodies(PostgresArray::Of::kText, body_bytes),
        seens(PostgresArray::Of::kBigint), dollers(PostgresArray::Of::kDouble);
    // The four arrays get one element per write, so unnest puts an id, its body, its entry number
    // and its balance on the same row.
    for (const auto& put : puts) {
        ids.Add(put.id);
        bodies.Add(put.document);
        // A write without a ledger position gets the highest number, so no entry counts as lacking
        // and the body is stored as it is.
        seens.Add(put.seen.value_or(std::numeric_limits<std::int64_t>::max()));
        // A null keeps the balances in step with the ids; the statement makes no history row for
        // it.
        if (put.doller)
            dollers.Add(*put.doller);
        else
            dollers.AddNull();
    }
    std::vector<std::unique_ptr<PostgresResult>> results;
    // The temporary strings bound here live to the end of this statement, which is as long as
    // Pipeline needs them. The locks are a statement of their own so that the write's snapshot is
    // taken once they are held.
    Status status =
        db.Pipeline({{"BEGIN", {}},
                     {kLockDevices, {ids}},
                     {kWriteCurrent, {ids, bodies, seens, dollers, std::to_string(Now()), BalanceChange::kSave}},
                     {"COMMIT", {}}},
                    &results);
    if (!status.ok()) return RolledBack(db, status);
    // Index 2 is kWriteCurrent, after BEGIN and the locks.
    const PostgresResult& positions = *results[2];
    if (positions.Rows() != static_cast<int>(puts.size()))
        return Status::IOError("ledger positions do not match the writes");
    catch_ups->assign(puts.size(), LedgerCatchUp{});
    *stored = true;
    for (size_t i = 0; i < puts.size(); ++i) {
        (*catch_ups)[i].last_entry = positions.Int(static_cast<int>(i), 0);
        // One sum other than 0 keeps the statement from writing the whole batch. The test is on
        // the sum: a copy that lacks -20 and +20 counts as current, and its answer still carries
        // the newer last entry.
        if (positions.Int(static_cast<int>(i), 1) != 0) *stored = false;
    }
    return Status::OK();
}

// Every write of the batch in one transaction, in two round trips: the locks and ledger
// positions, then the rows and the commit. Each write means what it means alone.
Status SaveCatchingUp(PostgresConnection& db, const std::vector<PostgresStore::PendingPut>& puts,
                      std::vector<LedgerCatchUp>* catch_ups)
{
    // The first pipeline leaves the transaction open with the locks held, so the positions stay
    // true while PlanSaves works on the bodies and until the second pipeline commits. A failure on
    // the way goes through RolledBack, or the locks would stay with the connection.
    PostgresArray ids(PostgresArray::Of::kText), seens(PostgresArray::Of::kBigint);
    for (const auto& put : puts) {
        ids.Add(put.id);
        seens.Add(put.seen.value_or(std::numeric_limits<std::int64_t>::max()));
    }
    std::vector<std::unique_ptr<PostgresResult>> results;
    Status status = db.Pipeline({{"BEGIN", {}}, {kLockDevices, {ids}}, {kLedgerPositions, {ids, seens}}}, &results);
    if (!status.ok()) return RolledBack(db, status);
    if (results[2]->Rows() != static_cast<int>(puts.size()))
        return RolledBack(db, Status::IOError("ledger positions do not match the writes"));
    SaveRows rows;
    status = PlanSaves(puts, *results[2], catch_ups, &rows);
    if (!status.ok()) return RolledBack(db, status);
    const SaveArrays arrays(rows);
    // Reusing `results` frees the ledger positions; the planned rows hold none of their memory.
    status = db.Pipeline({{kWriteSaves,
                           {arrays.ids, arrays.bodies, std::to_string(Now()), arrays.history_ids,
                            arrays.history_dollers, BalanceChange::kSave}},
                          {"COMMIT", {}}},
                         &results);
    return status.ok() ? status : RolledBack(db, status);
}

// A batch holds each device once (TakeWrites). Most are of devices whose copies hold every
// ledger entry; those are written in one round trip, the others with their catch-up in two.
Status SaveAll(PostgresConnection& db, const std::vector<PostgresStore::PendingPut>& puts,
               std::vector<LedgerCatchUp>* catch_ups)
{
    bool stored = false;
    Status status = SaveCurrent(db, puts, catch_ups, &stored);
    // When nothing was stored, SaveCurrent has committed and let its locks go. SaveCatchingUp
    // locks and reads the ledger afresh, so entries added in between are counted too.
    if (!status.ok() || stored) return status;
    return SaveCatchingUp(db, puts, catch_ups);
}

// Takes from the front, so the order of arrival is kept. A queue of 300 goes in turns of 128, 128
// and 44; one of up to 128 is swapped out whole.
template <typename T>
std::vector<T> TakeBatch(std::vector<T>& queue)
{
    std::vector<T> batch;
    if (queue.size() <= kMaxBatch) {
        batch.swap(queue);
        return batch;
    }
    batch.assign(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.begin() + kMaxBatch));
    queue.erase(queue.begin(), queue.begin() + kMaxBatch);
    return batch;
}

}  // namespace

PostgresStore::PostgresStore() = default;

// Whatever is still queued is answered first.
PostgresStore::~PostgresStore()
{
    {
        // Set under the mutex so that a worker cannot test closing_, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    work_queued_.notify_all();
    // The workers use this object's connections and queues, so they must have ended before its
    // members are destroyed.
    for (auto& worker : workers_) worker.join();
}

Status PostgresStore::Open(const std::string& url, int pool_size, std::unique_ptr<Store>* store)
{
    std::vector<std::unique_ptr<PostgresConnection>> connections;
    // A pool size of 0 or less still opens one connection. One that cannot connect fails the whole
    // Open, and those opened so far are closed by their destructors.
    for (int i = 0; i < std::max(pool_size, 1); ++i) {
        std::unique_ptr<PostgresConnection> connection;
        Status status = PostgresConnection::Open(url, &connection);
        if (!status.ok()) return status;
        connections.push_back(std::move(connection));
    }
    // Several instances may start at once; the lock keeps their schema setup from colliding.
    PostgresConnection& first = *connections.front();
    Status status = first.Exec("SELECT pg_advisory_lock(7466283)");
    if (status.ok()) status = first.Exec(kSchema);
    // The lock belongs to the session, not to a transaction, so it is released on this same
    // connection even when the schema failed. The status returned is the one from before the
    // unlock.
    first.Exec("SELECT pg_advisory_unlock(7466283)");
    if (!status.ok()) return status;
    std::unique_ptr<PostgresStore> opened(new PostgresStore());
    // Workers start after the schema is in place, so their statements find the tables.
    opened->Start(std::move(connections));
    *store = std::move(opened);
    return Status::OK();
}

void PostgresStore::Start(std::vector<std::unique_ptr<PostgresConnection>> connections)
{
    connections_ = std::move(connections);
    // Keeps some connections out of writing so that reads and calls find one: 8 connections allow
    // 6 writers, 4 allow 3. For a single connection the division gives 0, and the max lifts it to
    // 1.
    max_writing_ = std::max(1, static_cast<int>(connections_.size()) * 3 / 4);
    // Each connection is used by one thread from here on, so using it needs no lock.
    for (auto& connection : connections_) workers_.emplace_back([this, db = connection.get()] { WorkLoop(*db); });
}

// mutex_ is held while a worker picks work and updates the shared counters, and released during
// the wait and while the work runs. A general call goes first; otherwise it is a batch of reads or
// of writes, by turns.
void PostgresStore::WorkLoop(PostgresConnection& db)
{
    bool reads_next = true;  // takes turns, so neither reads nor writes wait behind the other
    std::uint64_t drops_seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        // Counted directly, since mutex_ is already held and CountIfDropped would lock it again.
        if (db.TakeDropped()) ++drops_;
        // Tested again after waking, as another worker may have taken the work first. idle_ tells
        // WakeOne whether anyone is there to wake.
        while (!closing_ && !HasWork()) {
            ++idle_;
            work_queued_.wait(lock);
            --idle_;
        }
        // Writes held back for a device are not lost on closing: the worker writing that device
        // clears writes_waiting_ in FinishWrites and comes round here again before it can leave.
        if (!HasWork()) return;  // closing, and everything answered
        std::function<void(PostgresConnection&)> call;
        std::vector<PendingGet> gets;
        std::vector<PendingPut> puts;
        std::vector<std::size_t> devices;
        if (!calls_.empty()) {
            call = std::move(calls_.front());
            calls_.pop_front();
        } else if (!gets_.empty() && (reads_next || !CanWrite())) {
            // Reads are taken out of turn too when no write can be.
            gets = TakeBatch(gets_);
            reads_next = false;
        } else {
            puts = TakeWrites(&devices);
            // The queued writes are all of devices being written. The flag makes CanWrite false,
            // so workers sleep instead of looking again and again, until FinishWrites or a write
            // of another device clears it. waking_ is reset because this worker may have used up a
            // wake-up without taking work.
            if (puts.empty()) {
                writes_waiting_ = true;
                waking_ = false;
                continue;
            }
            ++writing_;
            reads_next = true;
        }
        // A drop found by one worker is a sign for the others: when drops_ goes from 0 to 1, each
        // of them reopens before its next piece of work instead of failing a request to find out.
        bool reopen = db.Broken() || drops_seen != drops_;
        drops_seen = drops_;
        waking_ = false;
        // Wake-ups form a chain: a worker that takes work wakes at most one more if some is left.
        bool wake_another = HasWork() && WakeOne();
        lock.unlock();
        if (wake_another) work_queued_.notify_one();
        // Connecting can take long, so it happens after the mutex is released.
        if (reopen) db.Reopen();
        if (call)
            call(db);
        else if (!gets.empty())
            AnswerGets(db, gets);
        else
            CommitPuts(db, puts);
        lock.lock();
        // CommitPuts may have moved the writes out, but the vector keeps its size, so this still
        // marks a turn of writing.
        if (!puts.empty()) {
            --writing_;
            FinishWrites(devices);
        }
    }
}

// Takes mutex_, so it is called without it. Callers do this before they answer, so a request
// repeated after the failure finds the drop counted and runs on a connection opened afresh.
void PostgresStore::CountIfDropped(PostgresConnection& db)
{
    if (!db.TakeDropped()) return;
    std::lock_guard lock(mutex_);
    ++drops_;
}

// Called with mutex_ held. Queued writes that cannot be taken now do not count as work, or idle
// workers would spin on them.
bool PostgresStore::HasWork() const { return !calls_.empty() || !gets_.empty() || CanWrite(); }

bool PostgresStore::CanWrite() const { return !puts_.empty() && !writes_waiting_ && writing_ < max_writing_; }

// Takes one write per device across all workers, so two writes of a device are stored in the order
// they came. With A1, B1 and A2 queued, A1 and B1 go and A2 stays for a later turn. Devices are
// known by the hash of their id; two ids with the same hash just wait for each other.
std::vector<PostgresStore::PendingPut> PostgresStore::TakeWrites(std::vector<std::size_t>* devices)
{
    std::vector<PendingPut> batch, waiting;
    for (PendingPut& put : puts_) {
        std::size_t device = std::hash<std::string>{}(put.id);
        if (batch.size() < kMaxBatch && !devices_writing_.contains(device)) {
            devices_writing_.insert(device);
            devices->push_back(device);
            batch.push_back(std::move(put));
        } else {
            waiting.push_back(std::move(put));
        }
    }
    puts_.swap(waiting);
    return batch;
}

// Frees the devices, whether their writes succeeded or failed, and lets the writes left behind be
// looked at again. Called with mutex_ held.
void PostgresStore::FinishWrites(const std::vector<std::size_t>& devices)
{
    for (std::size_t device : devices) devices_writing_.erase(device);
    writes_waiting_ = false;
}

// Called with mutex_ held; on true the caller notifies after releasing it. One wake-up is under
// way at a time. With nobody idle none is needed, as a busy worker looks at the queues before it
// sleeps.
bool PostgresStore::WakeOne()
{
    if (waking_ || idle_ == 0) return false;
    waking_ = true;
    return true;
}

// Runs `fn` on a worker's connection and blocks until it is done. The queued call refers to locals
// of this frame, which works because the frame waits for the answer. It must not be called from a
// worker's callback: with one connection, the worker would wait for itself.
template <typename Fn>
Status PostgresStore::WithConnection(Fn&& fn)
{
    std::promise<Status> answer;
    auto answered = answer.get_future();
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back([&](PostgresConnection& db) {
            // Keeps an exception, such as one from reading a number out of a result, from ending
            // the worker thread; get() throws it again in the caller.
            try {
                Status status = fn(db);
                CountIfDropped(db);
                answer.set_value(std::move(status));
            } catch (...) {
                CountIfDropped(db);
                answer.set_exception(std::current_exception());
            }
        });
        wake = WakeOne();
    }
    if (wake) work_queued_.notify_one();
    return answered.get();
}

void PostgresStore::Queue(PendingGet get)
{
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        gets_.push_back(std::move(get));
        wake = WakeOne();
    }
    if (wake) work_queued_.notify_one();
}

void PostgresStore::Queue(PendingPut put)
{
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // A write of a device being written can be taken no sooner than the others waiting.
        if (!devices_writing_.contains(std::hash<std::string>{}(put.id))) writes_waiting_ = false;
        puts_.push_back(std::move(put));
        // A write that cannot be taken yet wakes nobody; a worker that finishes writing comes
        // round and picks it up.
        wake = CanWrite() && WakeOne();
    }
    if (wake) work_queued_.notify_one();
}

// One query answers the batch. Two reads of the same id share the one row, and a failed query
// gives its status to each read.
void PostgresStore::AnswerGets(PostgresConnection& db, std::vector<PendingGet>& batch)
{
    PostgresArray ids(PostgresArray::Of::kText);
    for (const auto& get : batch) ids.Add(get.id);
    auto result = db.Query(kReadDocuments, {ids});
    if (!result->Ok()) {
        Status status = result->ToStatus();
        CountIfDropped(db);
        for (auto& get : batch) get.done(status, std::string(), 0);
        return;
    }
    std::unordered_map<std::string, int> rows;
    for (int row = 0; row < result->Rows(); ++row) rows.emplace(result->Text(row, 0), row);
    for (auto& get : batch) {
        auto found = rows.find(get.id);
        if (found == rows.end())
            get.done(Status::NotFound("no document"), std::string(), 0);
        else
            get.done(Status::OK(), result->Text(found->second, 1), result->Int(found->second, 2));
    }
}

// Answers each write after SaveAll has returned. A failed batch is split into batches of one,
// which go through this same method and end at the size test, so the nesting goes one level deep.
void PostgresStore::CommitPuts(PostgresConnection& db, std::vector<PendingPut>& batch)
{
    std::vector<LedgerCatchUp> catch_ups;
    Status status = SaveAll(db, batch, &catch_ups);
    if (status.ok()) {
        // SaveAll fills catch_ups in the order of the batch.
        for (size_t i = 0; i < batch.size(); ++i) batch[i].done(Status::OK(), catch_ups[i]);
        return;
    }
    CountIfDropped(db);
    if (batch.size() == 1) return batch.front().done(status, LedgerCatchUp{});
    // One failed write must not fail the others: each alone for its own answer.
    for (PendingPut& put : batch) {
        std::vector<PendingPut> alone;
        alone.push_back(std::move(put));
        CommitPuts(db, alone);
    }
}

Status PostgresStore::Get(std::string_view id, std::string* document)
{
    std::int64_t last_entry = 0;
    return GetWithLedger(id, document, &last_entry);
}

// Queues the read and waits for it, so the callback may refer to this frame. The outputs stay
// untouched on failure.
Status PostgresStore::GetWithLedger(std::string_view id, std::string* document, std::int64_t* last_entry)
{
    std::promise<Status> answer;
    auto answered = answer.get_future();
    GetWithLedgerAsync(std::string(id), [&](Status status, std::string body, std::int64_t last) {
        if (status.ok()) {
            *document = std::move(body);
            *last_entry = last;
        }
        answer.set_value(status);
    });
    return answered.get();
}

void PostgresStore::GetWithLedgerAsync(std::string id, GetDone done)
{
    Queue(PendingGet{std::move(id), std::move(done)});
}

Status PostgresStore::Put(std::string_view id, std::string_view document)
{
    std::promise<Status> answer;
    auto answered = answer.get_future();
    PutAsync(std::string(id), std::string(document), [&](Status status) { answer.set_value(status); });
    return answered.get();
}

void PostgresStore::PutAsync(std::string id, std::string document, PutDone done)
{
    // Neither a balance nor a ledger position: the body is stored as it is, without catch-up or
    // history row.
    Queue(PendingPut{std::move(id), std::move(document), std::nullopt, std::nullopt,
                     [done = std::move(done)](Status status, const LedgerCatchUp&) { done(status); }});
}

Status PostgresStore::PutAfterLedger(std::string_view id, std::string_view document, double doller,
                                     std::optional<std::int64_t> seen, LedgerCatchUp* out)
{
    std::promise<Status> answer;
    auto answered = answer.get_future();
    PutAfterLedgerAsync(std::string(id), std::string(document), doller, seen,
                        [&](Status status, const LedgerCatchUp& catch_up) {
                            // `out` may be null. On failure it receives zeros.
                            if (out) *out = catch_up;
                            answer.set_value(status);
                        });
    return answered.get();
}

void PostgresStore::PutAfterLedgerAsync(std::string id, std::string document, double doller,
                                        std::optional<std::int64_t> seen, LedgerPutDone done)
{
    Queue(PendingPut{std::move(id), std::move(document), doller, seen, std::move(done)});
}

// Reads without the device lock, so it tells the ledger as committed at that moment.
Status PostgresStore::CatchUpLedger(std::string_view id, std::int64_t seen, LedgerCatchUp* out)
{
    return WithConnection([&](PostgresConnection& db) { return ReadCatchUp(db, std::string(id), seen, out); });
}

Status PostgresStore::ListLedger(std::string_view id, std::vector<LedgerEntry>* out)
{
    return WithConnection([&](PostgresConnection& db) {
        // An empty id lists the ledger of all devices. The two forms of the text are prepared
        // under names of their own.
        std::string sql =
            "SELECT entry, android_id, amount, balance, redemption_id, reason, created_at "
            "FROM money_ledger " +
            std::string(id.empty() ? "" : "WHERE android_id = $1 ") + "ORDER BY id";
        auto result = id.empty() ? db.Query(sql.c_str()) : db.Query(sql.c_str(), {std::string(id)});
        if (!result->Ok()) return result->ToStatus();
        // Cleared after the query has succeeded, so a failed query leaves the caller's list as it
        // was.
        out->clear();
        for (int row = 0; row < result->Rows(); ++row) {
            LedgerEntry e;
            e.entry = result->Int(row, 0);
            e.android_id = result->Text(row, 1);
            e.amount = result->Int(row, 2);
            e.balance = result->Real(row, 3);
            e.redemption_id = result->Int(row, 4);
            e.reason = result->Text(row, 5);
            e.created_at = result->Int(row, 6);
            out->push_back(std::move(e));
        }
        return Status::OK();
    });
}

Status PostgresStore::CountDocuments(std::int64_t* count)
{
    return WithConnection([&](PostgresConnection& db) {
        // COUNT(*) gives one row even for an empty table, so row 0 is there to read.
        auto result = db.Query("SELECT COUNT(*) FROM documents");
        if (!result->Ok()) return result->ToStatus();
        *count = result->Int(0, 0);
        return Status::OK();
    });
}

// A standby or a read-only database answers reads but would refuse every write.
Status PostgresStore::CheckReady()
{
    return WithConnection([&](PostgresConnection& db) {
        // Shows that the documents table can be read; the count itself is not used.
        auto read = db.Query("SELECT COUNT(*) FROM documents WHERE id = ''");
        if (!read->Ok()) return Status::IOError("cannot read: " + read->ToStatus().message());
        auto writable = db.Query("SELECT current_setting('transaction_read_only')");
        if (!writable->Ok()) return Status::IOError("cannot read: " + writable->ToStatus().message());
        if (writable->Text(0, 0) != "off") return Status::IOError("cannot write: the database is read-only");
        return Status::OK();
    });
}

namespace {

// The checks and the insert of one redemption, run inside an open transaction.
Status CheckAndInsert(PostgresConnection& db, Redemption* request, const RedemptionRules& rules)
{
    const std::string& id = request->android_id;
    // Locked before the document is read: a save that came between the read and the write would
    // otherwise be overwritten.
    Status status = LockDevice(db, id);
    if (!status.ok()) return status;

    std::optional<std::string> document;
    status = ReadDocument(db, id, &document);
    if (!status.ok()) return status;
    if (!document) return Status::NotFound("no record for this device");
    // The check sees the very document that ChangeBalance debits below, so `rules.check_document`
    // has to be set.
    status = rules.check_document(*document);
    if (!status.ok()) return status;

    std::int64_t now = Now();
    // Requests in any state count towards the window. With a window of 3600 and the time at 10000,
    // one created at 6401 counts and one at 6400 does not.
    auto counts = db.Query(
        "SELECT COUNT(*) FILTER (WHERE state = 0), COUNT(*) FILTER (WHERE created_at > $2) "
        "FROM redemptions WHERE android_id = $1",
        {id, std::to_string(now - rules.window_seconds)});
    if (!counts->Ok()) return counts->ToStatus();
    if (counts->Int(0, 0) > 0) return Status::Refused("a request is already pending");
    // With a limit of 3, the fourth request inside the window is refused.
    if (counts->Int(0, 1) >= rules.max_requests_per_window) return Status::Refused("too many requests");

    auto inserted = db.Query(
        "INSERT INTO redemptions (android_id, mobile_no, currency, payment_type, is_indian, currency_type, "
        "state, created_at) VALUES ($1, $2, $3, $4, $5, $6, 0, $7) RETURNING id",
        {id, request->mobile_no, std::to_string(request->currency), request->payment_type,
         request->is_indian ? "true" : "false", request->currency_type, std::to_string(now)});
    if (!inserted->Ok()) return inserted->ToStatus();
    // Set before the commit, so the caller may rely on these fields only when the submission
    // returns OK.
    request->id = inserted->Int(0, 0);
    request->state = Redemption::kPending;
    request->created_at = now;
    // A request for 100 becomes an entry of -100. Its number goes back in ledger_entry, from which
    // the route works out what the game lacks.
    return ChangeBalance(db, id, std::move(document), -request->currency, request->id, "redeemed",
                         &request->ledger_entry);
}

// Gives a rejected request's value back, when it was taken off (older requests were not).
Status CreditRejected(PostgresConnection& db, std::int64_t redemption_id)
{
    // Relies on the device lock that Decide has taken.
    auto debit =
        db.Query("SELECT android_id, amount FROM money_ledger WHERE redemption_id = $1 AND reason = 'redeemed'",
                 {std::to_string(redemption_id)});
    if (!debit->Ok()) return debit->ToStatus();
    if (debit->Rows() == 0) return Status::OK();
    std::string id = debit->Text(0, 0);
    std::optional<std::string> document;
    Status status = ReadDocument(db, id, &document);
    if (!status.ok()) return status;
    std::int64_t entry = 0;
    // Turns the sign of the debit: the -100 of the submission becomes +100, as a new entry beside
    // the old one.
    return ChangeBalance(db, id, std::move(document), -debit->Int(0, 1), redemption_id, "rejected", &entry);
}

// The state change, its audit row and a rejection's credit, run inside an open transaction.
Status Decide(PostgresConnection& db, std::int64_t id, int new_state, std::string_view address)
{
    // The device lock comes first, as in a submission, so the two never wait on each other.
    auto owner = db.Query("SELECT android_id FROM redemptions WHERE id = $1", {std::to_string(id)});
    if (!owner->Ok()) return owner->ToStatus();
    if (owner->Rows() == 0) return Status::NotFound("no pending request with that id");
    Status status = LockDevice(db, owner->Text(0, 0));
    if (!status.ok()) return status;
    // The condition on state lets one decision through: a second one changes no row and is told
    // not found, before an audit row or a credit is written.
    auto result = db.Query("UPDATE redemptions SET state = $1 WHERE id = $2 AND state = 0",
                           {std::to_string(new_state), std::to_string(id)});
    if (!result->Ok()) return result->ToStatus();
    if (result->AffectedRows() != "1") return Status::NotFound("no pending request with that id");
    auto audited =
        db.Query("INSERT INTO redemption_audit (redemption_id, at, state, address) VALUES ($1, $2, $3, $4)",
                 {std::to_string(id), std::to_string(Now()), std::to_string(new_state), std::string(address)});
    if (!audited->Ok()) return audited->ToStatus();
    // An approval leaves the balance alone, as the value came off at submission.
    return new_state == Redemption::kRejected ? CreditRejected(db, id) : Status::OK();
}

}  // namespace

// The request, the debit and its ledger entry commit together or not at all.
Status PostgresStore::SubmitRedemption(Redemption* request, const RedemptionRules& rules)
{
    return WithConnection(
        [&](PostgresConnection& db) { return InTransaction(db, [&] { return CheckAndInsert(db, request, rules); }); });
}

Status PostgresStore::ListRedemptions(std::optional<int> state, std::vector<Redemption>* out)
{
    return WithConnection([&](PostgresConnection& db) {
        // The reads below go by position, so they must follow the column order of
        // kRedemptionColumns.
        std::string sql = std::string(kRedemptionColumns) + (state ? "WHERE state = $1 " : "") + "ORDER BY id";
        auto result = state ? db.Query(sql.c_str(), {std::to_string(*state)}) : db.Query(sql.c_str());
        if (!result->Ok()) return result->ToStatus();
        out->clear();
        for (int row = 0; row < result->Rows(); ++row) {
            Redemption r;
            r.id = result->Int(row, 0);
            r.android_id = result->Text(row, 1);
            r.mobile_no = result->Text(row, 2);
            r.currency = static_cast<int>(result->Int(row, 3));
            r.payment_type = result->Text(row, 4);
            // Boolean columns arrive as text, t or f.
            r.is_indian = result->Text(row, 5) == "t";
            r.currency_type = result->Text(row, 6);
            r.state = static_cast<int>(result->Int(row, 7));
            r.created_at = result->Int(row, 8);
            r.decided_at = result->Int(row, 9);
            out->push_back(std::move(r));
        }
        return Status::OK();
    });
}

Status PostgresStore::DecideRedemption(std::int64_t id, int new_state, std::string_view address)
{
    // Turned down before any work is queued.
    if (new_state != Redemption::kApproved && new_state != Redemption::kRejected)
        return Status::InvalidArgument("a request can only be approved or rejected");
    return WithConnection(
        [&](PostgresConnection& db) { return InTransaction(db, [&] { return Decide(db, id, new_state, address); }); });
}

Status PostgresStore::ListAudit(std::string_view device, std::vector<AuditEntry>* out)
{
    return WithConnection([&](PostgresConnection& db) {
        // Audit rows hold the request's id and not the device, hence the join.
        auto result = db.Query(
            "SELECT a.redemption_id, a.at, a.state, a.address FROM redemption_audit a "
            "JOIN redemptions r ON r.id = a.redemption_id WHERE r.android_id = $1 ORDER BY a.id",
            {std::string(device)});
        if (!result->Ok()) return result->ToStatus();
        out->clear();
        for (int row = 0; row < result->Rows(); ++row)
            out->push_back({result->Int(row, 0), result->Int(row, 1), static_cast<int>(result->Int(row, 2)),
                            result->Text(row, 3)});
        return Status::OK();
    });
}

Status PostgresStore::ListBalanceHistory(std::string_view device, std::vector<BalanceChange>* out)
{
    return WithConnection([&](PostgresConnection& db) {
        // Ordered by row id rather than time, since several changes can share a second.
        auto result = db.Query("SELECT at, doller, source FROM balance_history WHERE android_id = $1 ORDER BY id",
                               {std::string(device)});
        if (!result->Ok()) return result->ToStatus();
        out->clear();
        for (int row = 0; row < result->Rows(); ++row)
            out->push_back({result->Int(row, 0), result->Real(row, 1), result->Text(row, 2)});
        return Status::OK();
    });
}

// A state without requests has no key in the map; it is not reported as 0.
Status PostgresStore::CountRedemptionsByState(std::map<int, std::int64_t>* counts)
{
    return WithConnection([&](PostgresConnection& db) {
        auto result = db.Query("SELECT state, COUNT(*) FROM redemptions GROUP BY state");
        if (!result->Ok()) return result->ToStatus();
        counts->clear();
        for (int row = 0; row < result->Rows(); ++row)
            (*counts)[static_cast<int>(result->Int(row, 0))] = result->Int(row, 1);
        return Status::OK();
    });
}

}  // namespace trivexa::server
