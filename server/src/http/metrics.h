#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace trivexa::server {

// Counters for the Prometheus text format: requests by route and status, and request latency.
// Each thread counts into a shard of its own, so that threads do not wait on one another's
// requests; a scrape adds the shards up.
class Metrics {
public:
    void Record(const std::string& route, unsigned status, double seconds);
    // The gauges are read from the store by the caller at scrape time.
    std::string Render(std::int64_t documents, const std::map<int, std::int64_t>& redemptions_by_state) const;

private:
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1,    5};
    static constexpr size_t kShards = 16;

    struct Counts {
        std::map<std::pair<std::string, unsigned>, std::uint64_t> requests;
        std::array<std::uint64_t, kBuckets.size()> bucket_counts{};
        std::uint64_t latency_count = 0;
        double latency_sum = 0;
    };
    struct alignas(64) Shard {
        mutable std::mutex mutex;
        Counts counts;
    };

    // All shards added up.
    Counts Total() const;

    std::array<Shard, kShards> shards_;
};

}  // namespace trivexa::server
