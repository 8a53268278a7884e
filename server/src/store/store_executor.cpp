/*
 * Runs posted calls on a Boost.Asio thread pool; the destructor goes through Stop, so the queue is
 * drained before the pool is destroyed.
 */
#include "store/store_executor.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

namespace trivexa::server {

StoreExecutor::StoreExecutor(int threads)
    : pool_(std::make_unique<boost::asio::thread_pool>(static_cast<std::size_t>(threads)))
{
}

StoreExecutor::~StoreExecutor() { Stop(); }

void StoreExecutor::Post(std::function<void()> call) { boost::asio::post(*pool_, std::move(call)); }

void StoreExecutor::Stop() { pool_->join(); }

}  // namespace trivexa::server
