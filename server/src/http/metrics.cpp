/*
 * Counts requests and their latency in shards and writes the sums as Prometheus text. Record
 * touches just the calling thread's shard, while Render adds the shards up through Total and
 * appends gauges that the caller supplies. Each shard has its own mutex, held by Record for one
 * request and by Total while it reads that shard.
 */
#include "http/metrics.h"

#include <atomic>
#include <sstream>

#include "store/redemption.h"

namespace trivexa::server {

namespace {

// Threads are numbered as they first count, so the IO threads take shards of their own.
size_t ThisThreadsShard(size_t shards)
{
    static std::atomic<size_t> next_thread{0};
    thread_local const size_t number = next_thread++;
    // Beyond 16 threads shards are shared: thread number 16 gets shard 0 again, and the shard's
    // mutex keeps the counts right.
    return number % shards;
}

}  // namespace

void Metrics::Record(const std::string& route, unsigned status, double seconds)
{
    Shard& shard = shards_[ThisThreadsShard(kShards)];
    std::lock_guard lock(shard.mutex);
    Counts& counts = shard.counts;
    ++counts.requests[{route, status}];
    // Buckets are cumulative, as the format wants: 0.003 s counts in the 0.005 bucket and each
    // larger one, while 7 s counts in none and shows up only under +Inf.
    for (size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++counts.bucket_counts[i];
    ++counts.latency_count;
    counts.latency_sum += seconds;
}

// Locks one shard at a time, so requests recorded during a scrape may or may not be included, but
// one request's count and latency are never split.
Metrics::Counts Metrics::Total() const
{
    Counts total;
    for (const Shard& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        for (const auto& [key, count] : shard.counts.requests) total.requests[key] += count;
        for (size_t i = 0; i < kBuckets.size(); ++i) total.bucket_counts[i] += shard.counts.bucket_counts[i];
        total.latency_count += shard.counts.latency_count;
        total.latency_sum += shard.counts.latency_sum;
    }
    return total;
}

std::string Metrics::Render(std::int64_t documents, const std::map<int, std::int64_t>& redemptions_by_state) const
{
    std::ostringstream out;
    const Counts total = Total();
    out << "# HELP trivexa_http_requests_total HTTP requests by route and status.\n"
        << "# TYPE trivexa_http_requests_total counter\n";
    for (const auto& [key, count] : total.requests)
        out << "trivexa_http_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} " << count
            << "\n";

    out << "# HELP trivexa_http_request_duration_seconds Time from a read request to its response.\n"
        << "# TYPE trivexa_http_request_duration_seconds histogram\n";
    for (size_t i = 0; i < kBuckets.size(); ++i)
        out << "trivexa_http_request_duration_seconds_bucket{le=\"" << kBuckets[i] << "\"} " << total.bucket_counts[i]
            << "\n";
    out << "trivexa_http_request_duration_seconds_bucket{le=\"+Inf\"} " << total.latency_count << "\n"
        << "trivexa_http_request_duration_seconds_sum " << total.latency_sum << "\n"
        << "trivexa_http_request_duration_seconds_count " << total.latency_count << "\n";

    out << "# HELP trivexa_documents_stored Player documents in the store.\n"
        << "# TYPE trivexa_documents_stored gauge\n"
        << "trivexa_documents_stored " << documents << "\n";

    out << "# HELP trivexa_redemptions Redemption requests in the ledger by state.\n"
        << "# TYPE trivexa_redemptions gauge\n";
    // Goes through a fixed list of states instead of the map, so a state without redemptions is
    // still reported, as 0.
    for (int state : {Redemption::kPending, Redemption::kApproved, Redemption::kRejected}) {
        auto found = redemptions_by_state.find(state);
        out << "trivexa_redemptions{state=\"" << StateName(state) << "\"} "
            << (found == redemptions_by_state.end() ? 0 : found->second) << "\n";
    }
    return out.str();
}

}  // namespace trivexa::server
