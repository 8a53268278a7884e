#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/postgres_param.h"
#include "store/postgres_result.h"
#include "store/status.h"

namespace trivexa::server {

// One libpq connection. Every statement with parameters is prepared once per connection and
// run by name afterwards, so the server plans it once; values are always bound, never spliced.
class PostgresConnection {
public:
    struct Statement {
        const char* sql;
        std::vector<PostgresParam> params;
    };

    // `url` is a libpq connection string or URI.
    static Status Open(const std::string& url, std::unique_ptr<PostgresConnection>* out);
    ~PostgresConnection() { PQfinish(conn_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    std::unique_ptr<PostgresResult> Query(const char* sql, const std::vector<PostgresParam>& params = {});
    // A plain statement without parameters (transaction control, the schema).
    Status Exec(const char* sql);
    // Sends every statement before reading any answer: one round trip for them all. The server
    // runs them in order and skips the rest after one fails; `results` gets one per statement
    // run, and the status is the first failure.
    Status Pipeline(const std::vector<Statement>& statements, std::vector<std::unique_ptr<PostgresResult>>* results);
    // Whether the connection was found dropped (server restart, failover) or out of step.
    bool Broken() const { return broken_ || PQstatus(conn_) != CONNECTION_OK; }
    // True once a drop: the first time it is asked after the connection was found broken.
    bool TakeDropped()
    {
        if (!Broken() || drop_taken_) return false;
        drop_taken_ = true;
        return true;
    }
    // Opens the connection afresh, as the next use would otherwise find it broken.
    void Reopen();

private:
    PostgresConnection(std::string url, PGconn* conn) : url_(std::move(url)), conn_(conn) {}
    static PGconn* Connect(const std::string& url);
    // Points `name` at the name `sql` is prepared under; the failed result when it cannot be.
    std::unique_ptr<PostgresResult> Prepare(const char* sql, size_t params, const std::string** name);
    // After a pipeline that did not end as it should, the connection is opened afresh.
    Status LostTrack();

    std::string url_;
    PGconn* conn_;
    std::unordered_map<std::string, std::string> prepared_;
    bool broken_ = false;
    bool drop_taken_ = false;
};

}  // namespace trivexa::server
