#include "store/postgres_result.h"

namespace trivexa::server {

namespace {

// libpq's messages end in a newline; the log line adds its own.
std::string Trimmed(const char* message)
{
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

Status PostgresResult::ToStatus() const
{
    if (Ok()) return Status::OK();
    std::string reason = Trimmed(PQresultErrorMessage(result_));
    if (reason.empty()) reason = Trimmed(PQerrorMessage(conn_));
    if (reason.empty()) reason = std::string("PostgreSQL answered ") + PQresStatus(PQresultStatus(result_));
    return Status::IOError(reason);
}

}  // namespace trivexa::server
