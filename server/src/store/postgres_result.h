#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <string>

#include "store/status.h"

namespace trivexa::server {

// Owns one libpq result and reads its text values.
class PostgresResult {
public:
    // `conn` gives the reason when there is no result at all (a lost connection).
    PostgresResult(PGresult* result, PGconn* conn) : result_(result), conn_(conn) {}
    ~PostgresResult() { PQclear(result_); }
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;

    bool Ok() const
    {
        auto status = PQresultStatus(result_);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    Status ToStatus() const;
    int Rows() const { return PQntuples(result_); }
    bool IsNull(int row, int column) const { return PQgetisnull(result_, row, column) == 1; }
    std::string Text(int row, int column) const
    {
        return std::string(PQgetvalue(result_, row, column), static_cast<size_t>(PQgetlength(result_, row, column)));
    }
    std::int64_t Int(int row, int column) const { return std::stoll(PQgetvalue(result_, row, column)); }
    double Real(int row, int column) const { return std::stod(PQgetvalue(result_, row, column)); }
    std::string AffectedRows() const { return PQcmdTuples(result_); }

private:
    PGresult* result_;
    PGconn* conn_;
};

}  // namespace trivexa::server
