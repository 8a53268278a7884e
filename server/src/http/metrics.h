#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace trivexa::server {

// Counters for the Prometheus text format: requests by route and status, and request latency.
class Metrics {
public:
    void Record(const std::string& route, unsigned status, double seconds);
    // The gauges are read from the store by the caller at scrape time.
    std::string Render(std::int64_t documents, const std::map<int, std::int64_t>& redemptions_by_state) const;

private:
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1,    5};

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, unsigned>, std::uint64_t> requests_;
    std::array<std::uint64_t, kBuckets.size()> bucket_counts_{};
    std::uint64_t latency_count_ = 0;
    double latency_sum_ = 0;
};

}  // namespace trivexa::server
