#pragma once

#include <functional>
#include <memory>

namespace boost::asio {
class thread_pool;
}

namespace trivexa::server {

// Threads of their own for store calls, so that a commit or a slow database never holds up an
// IO thread and every connection it serves. The IO thread posts the call; the call posts its
// answer back to the connection. Calls run in the order they are posted.
class StoreExecutor {
public:
    explicit StoreExecutor(int threads);
    ~StoreExecutor();
    StoreExecutor(const StoreExecutor&) = delete;
    StoreExecutor& operator=(const StoreExecutor&) = delete;

    void Post(std::function<void()> call);
    // Runs what is still queued, then joins the threads. Later posts are dropped.
    void Stop();

private:
    std::unique_ptr<boost::asio::thread_pool> pool_;
};

}  // namespace trivexa::server
