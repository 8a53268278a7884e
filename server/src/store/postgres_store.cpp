#include "store/postgres_store.h"

#include <libpq-fe.h>

#include <cstdio>
#include <limits>

#include "store/record_balance.h"
#include "store/redemption_columns.h"
#include "store/store_clock.h"

namespace trivexa::server {

namespace {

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
std::string DoubleText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// libpq's messages end in a newline; the log line adds its own.
std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Owns one result; every query goes through bound text parameters.
class Result {
public:
    // `conn` gives the reason when there is no result at all (a lost connection).
    Result(PGresult* result, PGconn* conn) : result_(result), conn_(conn) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    bool Ok() const {
        auto status = PQresultStatus(result_);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    Status ToStatus() const {
        if (Ok()) return Status::OK();
        std::string reason = Trimmed(PQresultErrorMessage(result_));
        if (reason.empty()) reason = Trimmed(PQerrorMessage(conn_));
        if (reason.empty()) reason = std::string("PostgreSQL answered ") + PQresStatus(PQresultStatus(result_));
        return Status::IOError(reason);
    }
    int Rows() const { return PQntuples(result_); }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column)));
    }
    std::int64_t Int(int row, int column) const { return std::stoll(PQgetvalue(result_, row, column)); }
    double Real(int row, int column) const { return std::stod(PQgetvalue(result_, row, column)); }
    std::string AffectedRows() const { return PQcmdTuples(result_); }

private:
    PGresult* result_;
    PGconn* conn_;
};

} // namespace

class PostgresStore::Connection {
public:
    explicit Connection(PGconn* conn) : conn_(conn) {}
    ~Connection() { PQfinish(conn_); }

    std::unique_ptr<Result> Query(const char* sql, const std::vector<std::string>& params = {}) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        for (const auto& p : params) {
            values.push_back(p.c_str());
            lengths.push_back(static_cast<int>(p.size()));
        }
        return std::make_unique<Result>(PQexecParams(conn_, sql, static_cast<int>(params.size()), nullptr,
                                                     values.data(), lengths.data(), nullptr, 0),
                                        conn_);
    }
    Status Exec(const char* sql) { return Result(PQexec(conn_, sql), conn_).ToStatus(); }
    // A dropped connection (server restart, failover) is reopened before the next use.
    void ResetIfBroken() {
        if (PQstatus(conn_) != CONNECTION_OK) PQreset(conn_);
    }

private:
    PGconn* conn_;
};

namespace {

template <typename Fn>
Status InTransaction(PostgresStore::Connection& db, Fn&& fn) {
    Status status = db.Exec("BEGIN");
    if (!status.ok()) return status;
    status = fn();
    Status end = db.Exec(status.ok() ? "COMMIT" : "ROLLBACK");
    return status.ok() ? end : status;
}

// Serialises everything that reads and writes one device's document and ledger.
Status LockDevice(PostgresStore::Connection& db, const std::string& id) {
    return db.Query("SELECT pg_advisory_xact_lock(hashtext($1))", {id})->ToStatus();
}

Status WriteDocument(PostgresStore::Connection& db, const std::string& id, const std::string& document) {
    return db.Query("INSERT INTO documents (id, body, updated_at) VALUES ($1, $2, $3) "
                    "ON CONFLICT (id) DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at",
                    {id, document, std::to_string(Now())})
        ->ToStatus();
}

Status ReadCatchUp(PostgresStore::Connection& db, const std::string& id, std::int64_t seen, LedgerCatchUp* out) {
    auto result = db.Query("SELECT COALESCE(MAX(entry), 0), COALESCE(SUM(amount) FILTER (WHERE entry > $2), 0) "
                           "FROM money_ledger WHERE android_id = $1",
                           {id, std::to_string(seen)});
    if (!result->Ok()) return result->ToStatus();
    out->last_entry = result->Int(0, 0);
    out->added = result->Int(0, 1);
    return Status::OK();
}

// Appends to the balance history unless the last balance there is the same (within a float's
// noise), in the caller's transaction: every change of a stored `Doller` comes through here.
Status AppendBalance(PostgresStore::Connection& db, std::string_view device, double doller, std::string_view source) {
    return db.Query("INSERT INTO balance_history (android_id, at, doller, source) "
                    "SELECT $1::text, $2::bigint, $3::double precision, $4::text WHERE NOT EXISTS (SELECT 1 FROM "
                    "(SELECT doller FROM balance_history WHERE android_id = $1 ORDER BY id DESC LIMIT 1) last "
                    "WHERE ABS(last.doller - $3::double precision) < 1e-6)",
                    {std::string(device), std::to_string(Now()), DoubleText(doller), std::string(source)})
        ->ToStatus();
}

// The device's stored record, or none when it has none.
Status ReadDocument(PostgresStore::Connection& db, const std::string& id, std::optional<std::string>* document) {
    auto result = db.Query("SELECT body FROM documents WHERE id = $1", {id});
    if (!result->Ok()) return result->ToStatus();
    if (result->Rows() == 1) *document = result->Text(0, 0);
    return Status::OK();
}

// Adds `amount` to the balance of `document`, the device's record as this transaction read it,
// stores it and writes the change down as the next ledger entry. A device without a document
// still gets the entry, so the ledger stays whole.
Status ChangeBalance(PostgresStore::Connection& db, const std::string& id, std::optional<std::string> document,
                     std::int64_t amount, std::int64_t redemption_id, const char* reason, std::int64_t* entry) {
    double balance = 0;
    if (document) {
        Status status = RecordBalance::Add(&*document, amount, &balance);
        if (status.ok()) status = WriteDocument(db, id, *document);
        if (status.ok()) status = AppendBalance(db, id, balance, reason);
        if (!status.ok()) return status;
    }
    LedgerCatchUp position;
    Status status = ReadCatchUp(db, id, 0, &position);
    if (!status.ok()) return status;
    *entry = position.last_entry + 1;
    return db.Query("INSERT INTO money_ledger (android_id, entry, amount, balance, redemption_id, reason, created_at) "
                    "VALUES ($1, $2, $3, $4, $5, $6, $7)",
                    {id, std::to_string(*entry), std::to_string(amount), DoubleText(balance), std::to_string(redemption_id),
                     reason, std::to_string(Now())})
        ->ToStatus();
}

} // namespace

PostgresStore::PostgresStore() = default;
PostgresStore::~PostgresStore() = default;

Status PostgresStore::Open(const std::string& url, int pool_size, std::unique_ptr<Store>* store) {
    std::unique_ptr<PostgresStore> opened(new PostgresStore());
    for (int i = 0; i < std::max(pool_size, 1); ++i) {
        PGconn* conn = PQconnectdb(url.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            // The message names host and user but never the password.
            Status status = Status::IOError(std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn));
            PQfinish(conn);
            return status;
        }
        PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);  // "already exists, skipping"
        opened->idle_.push_back(std::make_unique<Connection>(conn));
    }
    // Several instances may start at once; the lock keeps their schema setup from colliding.
    Status status = opened->idle_.front()->Exec("SELECT pg_advisory_lock(7466283)");
    if (status.ok()) status = opened->idle_.front()->Exec(kSchema);
    opened->idle_.front()->Exec("SELECT pg_advisory_unlock(7466283)");
    if (!status.ok()) return status;
    *store = std::move(opened);
    return Status::OK();
}

std::unique_ptr<PostgresStore::Connection> PostgresStore::Acquire() {
    std::unique_lock lock(mutex_);
    idle_changed_.wait(lock, [this] { return !idle_.empty(); });
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
}

void PostgresStore::Release(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    idle_changed_.notify_one();
}

template <typename Fn>
Status PostgresStore::WithConnection(Fn&& fn) {
    auto connection = Acquire();
    connection->ResetIfBroken();
    Status status = fn(*connection);
    Release(std::move(connection));
    return status;
}

Status PostgresStore::Get(std::string_view id, std::string* document) {
    return WithConnection([&](Connection& db) {
        auto result = db.Query("SELECT body FROM documents WHERE id = $1", {std::string(id)});
        if (!result->Ok()) return result->ToStatus();
        if (result->Rows() == 0) return Status::NotFound("no document");
        *document = result->Text(0, 0);
        return Status::OK();
    });
}

Status PostgresStore::Put(std::string_view id, std::string_view document) {
    return WithConnection([&](Connection& db) { return WriteDocument(db, std::string(id), std::string(document)); });
}

Status PostgresStore::PutAfterLedger(std::string_view id, std::string_view document, double doller,
                                     std::optional<std::int64_t> seen, LedgerCatchUp* out) {
    return WithConnection([&](Connection& db) {
        return InTransaction(db, [&] {
            std::string device(id), body(document);
            Status status = LockDevice(db, device);
            LedgerCatchUp catch_up;
            if (status.ok()) status = ReadCatchUp(db, device, seen.value_or(std::numeric_limits<std::int64_t>::max()), &catch_up);
            double balance = 0;
            if (status.ok() && catch_up.added != 0) status = RecordBalance::Add(&body, catch_up.added, &balance);
            if (status.ok()) status = WriteDocument(db, device, body);
            if (status.ok())
                status = AppendBalance(db, device, doller + static_cast<double>(catch_up.added), BalanceChange::kSave);
            if (status.ok() && out) *out = catch_up;
            return status;
        });
    });
}

Status PostgresStore::GetWithLedger(std::string_view id, std::string* document, std::int64_t* last_entry) {
    return WithConnection([&](Connection& db) {
        // One statement, so the body and the entry are of the same moment.
        auto result = db.Query("SELECT body, (SELECT COALESCE(MAX(entry), 0) FROM money_ledger WHERE android_id = $1) "
                               "FROM documents WHERE id = $1",
                               {std::string(id)});
        if (!result->Ok()) return result->ToStatus();
        if (result->Rows() == 0) return Status::NotFound("no document");
        *document = result->Text(0, 0);
        *last_entry = result->Int(0, 1);
        return Status::OK();
    });
}

Status PostgresStore::CatchUpLedger(std::string_view id, std::int64_t seen, LedgerCatchUp* out) {
    return WithConnection([&](Connection& db) { return ReadCatchUp(db, std::string(id), seen, out); });
}

Status PostgresStore::ListLedger(std::string_view id, std::vector<LedgerEntry>* out) {
    return WithConnection([&](Connection& db) {
        std::string sql = "SELECT entry, android_id, amount, balance, redemption_id, reason, created_at "
                          "FROM money_ledger " + std::string(id.empty() ? "" : "WHERE android_id = $1 ") + "ORDER BY id";
        auto result = id.empty() ? db.Query(sql.c_str()) : db.Query(sql.c_str(), {std::string(id)});
        if (!result->Ok()) return result->ToStatus();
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

Status PostgresStore::CountDocuments(std::int64_t* count) {
    return WithConnection([&](Connection& db) {
        auto result = db.Query("SELECT COUNT(*) FROM documents");
        if (!result->Ok()) return result->ToStatus();
        *count = result->Int(0, 0);
        return Status::OK();
    });
}

// A standby or a read-only database answers reads but would refuse every write.
Status PostgresStore::CheckReady() {
    return WithConnection([&](Connection& db) {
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
Status CheckAndInsert(PostgresStore::Connection& db, Redemption* request, const RedemptionRules& rules) {
    const std::string& id = request->android_id;
    Status status = LockDevice(db, id);
    if (!status.ok()) return status;

    std::optional<std::string> document;
    status = ReadDocument(db, id, &document);
    if (!status.ok()) return status;
    if (!document) return Status::NotFound("no record for this device");
    status = rules.check_document(*document);
    if (!status.ok()) return status;

    std::int64_t now = Now();
    auto counts = db.Query("SELECT COUNT(*) FILTER (WHERE state = 0), COUNT(*) FILTER (WHERE created_at > $2) "
                           "FROM redemptions WHERE android_id = $1",
                           {id, std::to_string(now - rules.window_seconds)});
    if (!counts->Ok()) return counts->ToStatus();
    if (counts->Int(0, 0) > 0) return Status::Refused("a request is already pending");
    if (counts->Int(0, 1) >= rules.max_requests_per_window) return Status::Refused("too many requests");

    auto inserted = db.Query(
        "INSERT INTO redemptions (android_id, mobile_no, currency, payment_type, is_indian, currency_type, "
        "state, created_at) VALUES ($1, $2, $3, $4, $5, $6, 0, $7) RETURNING id",
        {id, request->mobile_no, std::to_string(request->currency), request->payment_type,
         request->is_indian ? "true" : "false", request->currency_type, std::to_string(now)});
    if (!inserted->Ok()) return inserted->ToStatus();
    request->id = inserted->Int(0, 0);
    request->state = Redemption::kPending;
    request->created_at = now;
    return ChangeBalance(db, id, std::move(document), -request->currency, request->id, "redeemed",
                         &request->ledger_entry);
}

// Gives a rejected request's value back, when it was taken off (older requests were not).
Status CreditRejected(PostgresStore::Connection& db, std::int64_t redemption_id) {
    auto debit = db.Query("SELECT android_id, amount FROM money_ledger WHERE redemption_id = $1 AND reason = 'redeemed'",
                          {std::to_string(redemption_id)});
    if (!debit->Ok()) return debit->ToStatus();
    if (debit->Rows() == 0) return Status::OK();
    std::string id = debit->Text(0, 0);
    std::optional<std::string> document;
    Status status = ReadDocument(db, id, &document);
    if (!status.ok()) return status;
    std::int64_t entry = 0;
    return ChangeBalance(db, id, std::move(document), -debit->Int(0, 1), redemption_id, "rejected", &entry);
}

// The state change, its audit row and a rejection's credit, run inside an open transaction.
Status Decide(PostgresStore::Connection& db, std::int64_t id, int new_state, std::string_view address) {
    // The device lock comes first, as in a submission, so the two never wait on each other.
    auto owner = db.Query("SELECT android_id FROM redemptions WHERE id = $1", {std::to_string(id)});
    if (!owner->Ok()) return owner->ToStatus();
    if (owner->Rows() == 0) return Status::NotFound("no pending request with that id");
    Status status = LockDevice(db, owner->Text(0, 0));
    if (!status.ok()) return status;
    auto result = db.Query("UPDATE redemptions SET state = $1 WHERE id = $2 AND state = 0",
                           {std::to_string(new_state), std::to_string(id)});
    if (!result->Ok()) return result->ToStatus();
    if (result->AffectedRows() != "1") return Status::NotFound("no pending request with that id");
    auto audited = db.Query("INSERT INTO redemption_audit (redemption_id, at, state, address) VALUES ($1, $2, $3, $4)",
                            {std::to_string(id), std::to_string(Now()), std::to_string(new_state), std::string(address)});
    if (!audited->Ok()) return audited->ToStatus();
    return new_state == Redemption::kRejected ? CreditRejected(db, id) : Status::OK();
}

} // namespace

Status PostgresStore::SubmitRedemption(Redemption* request, const RedemptionRules& rules) {
    return WithConnection(
        [&](Connection& db) { return InTransaction(db, [&] { return CheckAndInsert(db, request, rules); }); });
}

Status PostgresStore::ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) {
    return WithConnection([&](Connection& db) {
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

Status PostgresStore::DecideRedemption(std::int64_t id, int new_state, std::string_view address) {
    if (new_state != Redemption::kApproved && new_state != Redemption::kRejected)
        return Status::InvalidArgument("a request can only be approved or rejected");
    return WithConnection([&](Connection& db) {
        return InTransaction(db, [&] { return Decide(db, id, new_state, address); });
    });
}

Status PostgresStore::ListAudit(std::string_view device, std::vector<AuditEntry>* out) {
    return WithConnection([&](Connection& db) {
        auto result = db.Query("SELECT a.redemption_id, a.at, a.state, a.address FROM redemption_audit a "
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

Status PostgresStore::ListBalanceHistory(std::string_view device, std::vector<BalanceChange>* out) {
    return WithConnection([&](Connection& db) {
        auto result = db.Query("SELECT at, doller, source FROM balance_history WHERE android_id = $1 ORDER BY id",
                               {std::string(device)});
        if (!result->Ok()) return result->ToStatus();
        out->clear();
        for (int row = 0; row < result->Rows(); ++row)
            out->push_back({result->Int(row, 0), result->Real(row, 1), result->Text(row, 2)});
        return Status::OK();
    });
}

Status PostgresStore::CountRedemptionsByState(std::map<int, std::int64_t>* counts) {
    return WithConnection([&](Connection& db) {
        auto result = db.Query("SELECT state, COUNT(*) FROM redemptions GROUP BY state");
        if (!result->Ok()) return result->ToStatus();
        counts->clear();
        for (int row = 0; row < result->Rows(); ++row)
            (*counts)[static_cast<int>(result->Int(row, 0))] = result->Int(row, 1);
        return Status::OK();
    });
}

} // namespace trivexa::server
