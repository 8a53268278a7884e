#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store/store.h"

namespace trivexa::server {

// PostgreSQL through libpq: for many server instances on one shared database. Each call takes
// a connection from a pool; redemptions of one device are serialised by an advisory lock.
class PostgresStore : public Store {
public:
    // `url` is a libpq connection string or URI; `pool_size` connections are opened up front.
    static Status Open(const std::string& url, int pool_size, std::unique_ptr<Store>* store);
    ~PostgresStore() override;

    Status Get(std::string_view id, std::string* document) override;
    Status Put(std::string_view id, std::string_view document) override;
    Status CountDocuments(std::int64_t* count) override;
    Status CheckReady() override;
    Status SubmitRedemption(Redemption* request, const RedemptionRules& rules) override;
    Status ListRedemptions(std::optional<int> state, std::vector<Redemption>* out) override;
    Status DecideRedemption(std::int64_t id, int new_state) override;
    Status CountRedemptionsByState(std::map<int, std::int64_t>* counts) override;

    class Connection;

private:
    PostgresStore();
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);
    template <typename Fn>
    Status WithConnection(Fn&& fn);

    std::mutex mutex_;
    std::condition_variable idle_changed_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace trivexa::server
