#include "http/metrics.h"

#include <sstream>

#include "store/redemption.h"

namespace trivexa::server {

void Metrics::Record(const std::string& route, unsigned status, double seconds)
{
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    for (size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++bucket_counts_[i];
    ++latency_count_;
    latency_sum_ += seconds;
}

std::string Metrics::Render(std::int64_t documents, const std::map<int, std::int64_t>& redemptions_by_state) const
{
    std::ostringstream out;
    std::lock_guard lock(mutex_);
    out << "# HELP trivexa_http_requests_total HTTP requests by route and status.\n"
        << "# TYPE trivexa_http_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out << "trivexa_http_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} " << count
            << "\n";

    out << "# HELP trivexa_http_request_duration_seconds Time from a read request to its response.\n"
        << "# TYPE trivexa_http_request_duration_seconds histogram\n";
    for (size_t i = 0; i < kBuckets.size(); ++i)
        out << "trivexa_http_request_duration_seconds_bucket{le=\"" << kBuckets[i] << "\"} " << bucket_counts_[i]
            << "\n";
    out << "trivexa_http_request_duration_seconds_bucket{le=\"+Inf\"} " << latency_count_ << "\n"
        << "trivexa_http_request_duration_seconds_sum " << latency_sum_ << "\n"
        << "trivexa_http_request_duration_seconds_count " << latency_count_ << "\n";

    out << "# HELP trivexa_documents_stored Player documents in the store.\n"
        << "# TYPE trivexa_documents_stored gauge\n"
        << "trivexa_documents_stored " << documents << "\n";

    out << "# HELP trivexa_redemptions Redemption requests in the ledger by state.\n"
        << "# TYPE trivexa_redemptions gauge\n";
    for (int state : {Redemption::kPending, Redemption::kApproved, Redemption::kRejected}) {
        auto found = redemptions_by_state.find(state);
        out << "trivexa_redemptions{state=\"" << StateName(state) << "\"} "
            << (found == redemptions_by_state.end() ? 0 : found->second) << "\n";
    }
    return out.str();
}

}  // namespace trivexa::server
