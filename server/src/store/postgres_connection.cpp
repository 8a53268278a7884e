/*
 * Runs statements on one libpq connection, by name once they have been prepared. Query sends one
 * and waits; Pipeline prepares what it needs, sends the whole list and then reads the answers in
 * the same order. prepared_ maps SQL text to the name used in the current session, so it has to be
 * emptied whenever conn_ is replaced. When an exchange cannot be followed to its end, LostTrack
 * marks the connection broken, and it stays so until Reopen.
 */
#include "store/postgres_connection.h"

namespace trivexa::server {

namespace {

struct BoundValues {
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;  // 0 text, 1 binary
};

// Copies pointers, not bytes: `params` and what they point at must outlive the call that uses the
// result.
BoundValues Bind(const std::vector<PostgresParam>& params)
{
    BoundValues bound;
    for (const PostgresParam& p : params) {
        bound.values.push_back(p.data);
        bound.lengths.push_back(p.length);
        bound.formats.push_back(p.binary ? 1 : 0);
    }
    return bound;
}

}  // namespace

// Returns a connection even when connecting failed; the caller checks PQstatus and owns it either
// way.
PGconn* PostgresConnection::Connect(const std::string& url)
{
    PGconn* conn = PQconnectdb(url.c_str());
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);  // "already exists, skipping"
    if (PQstatus(conn) != CONNECTION_OK) return conn;
    // The statements are the same few with other values: plan each once. Documents are
    // compressed with the cheaper method where the server has it; a server without keeps its own.
    PQclear(PQexec(conn, "SET plan_cache_mode = force_generic_plan"));
    PQclear(PQexec(conn, "SET default_toast_compression = lz4"));
    return conn;
}

Status PostgresConnection::Open(const std::string& url, std::unique_ptr<PostgresConnection>* out)
{
    PGconn* conn = Connect(url);
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message names host and user but never the password.
        Status status = Status::IOError(std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn));
        PQfinish(conn);
        return status;
    }
    out->reset(new PostgresConnection(url, conn));
    return Status::OK();
}

// Null means success, with `name` pointing into prepared_. An unordered_map does not move its
// elements when it grows, so Pipeline can hold several such pointers while preparing more. Names
// run s0, s1 and so on; a statement that fails to prepare is not recorded, so the next one tries
// the same name.
std::unique_ptr<PostgresResult> PostgresConnection::Prepare(const char* sql, size_t params, const std::string** name)
{
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string fresh = "s" + std::to_string(prepared_.size());
        auto result = std::make_unique<PostgresResult>(
            PQprepare(conn_, fresh.c_str(), sql, static_cast<int>(params), nullptr), conn_);
        if (!result->Ok()) return result;
        found = prepared_.emplace(sql, std::move(fresh)).first;
    }
    *name = &found->second;
    return nullptr;
}

std::unique_ptr<PostgresResult> PostgresConnection::Query(const char* sql, const std::vector<PostgresParam>& params)
{
    const std::string* name = nullptr;
    if (auto failed = Prepare(sql, params.size(), &name)) return failed;
    BoundValues bound = Bind(params);
    return std::make_unique<PostgresResult>(
        PQexecPrepared(conn_, name->c_str(), static_cast<int>(params.size()), bound.values.data(), bound.lengths.data(),
                       bound.formats.data(), 0),
        conn_);
}

Status PostgresConnection::Exec(const char* sql) { return PostgresResult(PQexec(conn_, sql), conn_).ToStatus(); }

// The connection blocks while it sends, so the answers of a pipeline must stay small enough
// for the socket buffers: the server writes them while the rest is still arriving.
Status PostgresConnection::Pipeline(const std::vector<Statement>& statements,
                                    std::vector<std::unique_ptr<PostgresResult>>* results)
{
    std::vector<const std::string*> names;
    // Preparing waits for an answer, which pipeline mode does not allow, so it is finished for the
    // whole list first.
    for (const Statement& statement : statements) {
        const std::string* name = nullptr;
        if (auto failed = Prepare(statement.sql, statement.params.size(), &name)) return failed->ToStatus();
        names.push_back(name);
    }
    if (PQenterPipelineMode(conn_) != 1) return LostTrack();
    for (size_t i = 0; i < statements.size(); ++i) {
        BoundValues bound = Bind(statements[i].params);
        if (PQsendQueryPrepared(conn_, names[i]->c_str(), static_cast<int>(statements[i].params.size()),
                                bound.values.data(), bound.lengths.data(), bound.formats.data(), 0) != 1)
            return LostTrack();
    }
    if (PQpipelineSync(conn_) != 1) return LostTrack();

    results->clear();
    Status first_failure;
    for (size_t i = 0; i < statements.size(); ++i) {
        PGresult* raw = PQgetResult(conn_);
        if (raw == nullptr) return LostTrack();
        while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);  // a statement's answers end with null
        auto result = std::make_unique<PostgresResult>(raw, conn_);
        // A skipped statement leaves no entry, so after a failure `results` is shorter than
        // `statements` and must not be indexed as if it were complete.
        if (PQresultStatus(raw) == PGRES_PIPELINE_ABORTED) continue;  // skipped after a failure
        if (first_failure.ok()) first_failure = result->ToStatus();
        results->push_back(std::move(result));
    }
    PGresult* sync = PQgetResult(conn_);
    bool synced = sync != nullptr && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
    PQclear(sync);
    // Pipeline mode can be left only after the sync answer has been read. A statement's own
    // failure says more than the lost sync, so it is the one returned.
    if (!synced || PQexitPipelineMode(conn_) != 1) {
        Status lost = LostTrack();
        return first_failure.ok() ? lost : first_failure;
    }
    return first_failure;
}

Status PostgresConnection::LostTrack()
{
    broken_ = true;
    std::string reason = PQerrorMessage(conn_);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
    return Status::IOError(reason.empty() ? "PostgreSQL connection lost track of a pipeline" : reason);
}

void PostgresConnection::Reopen()
{
    PQfinish(conn_);
    conn_ = Connect(url_);
    // Prepared statements belong to the server session; a name kept from the old one would be
    // unknown to the new one.
    prepared_.clear();
    broken_ = false;
    drop_taken_ = false;
}

}  // namespace trivexa::server
