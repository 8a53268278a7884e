#include "store/postgres_store.h"

#include <libpq-fe.h>

#include <ctime>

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
)sql";

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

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
    return WithConnection([&](Connection& db) {
        return db.Query("INSERT INTO documents (id, body, updated_at) VALUES ($1, $2, $3) "
                        "ON CONFLICT (id) DO UPDATE SET body = excluded.body, updated_at = excluded.updated_at",
                        {std::string(id), std::string(document), std::to_string(Now())})
            ->ToStatus();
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
    auto locked = db.Query("SELECT pg_advisory_xact_lock(hashtext($1))", {id});
    if (!locked->Ok()) return locked->ToStatus();

    auto document = db.Query("SELECT body FROM documents WHERE id = $1", {id});
    if (!document->Ok()) return document->ToStatus();
    if (document->Rows() == 0) return Status::NotFound("no record for this device");
    Status status = rules.check_document(document->Text(0, 0));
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
    return Status::OK();
}

} // namespace

Status PostgresStore::SubmitRedemption(Redemption* request, const RedemptionRules& rules) {
    return WithConnection([&](Connection& db) {
        Status status = db.Exec("BEGIN");
        if (!status.ok()) return status;
        status = CheckAndInsert(db, request, rules);
        Status end = db.Exec(status.ok() ? "COMMIT" : "ROLLBACK");
        return status.ok() ? end : status;
    });
}

Status PostgresStore::ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) {
    return WithConnection([&](Connection& db) {
        const char* columns =
            "SELECT id, android_id, mobile_no, currency, payment_type, is_indian, currency_type, state, created_at "
            "FROM redemptions ";
        std::string sql = std::string(columns) + (state ? "WHERE state = $1 " : "") + "ORDER BY id";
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
            out->push_back(std::move(r));
        }
        return Status::OK();
    });
}

Status PostgresStore::DecideRedemption(std::int64_t id, int new_state) {
    if (new_state != Redemption::kApproved && new_state != Redemption::kRejected)
        return Status::InvalidArgument("a request can only be approved or rejected");
    return WithConnection([&](Connection& db) {
        auto result = db.Query("UPDATE redemptions SET state = $1 WHERE id = $2 AND state = 0",
                               {std::to_string(new_state), std::to_string(id)});
        if (!result->Ok()) return result->ToStatus();
        return result->AffectedRows() == "1" ? Status::OK() : Status::NotFound("no pending request with that id");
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
