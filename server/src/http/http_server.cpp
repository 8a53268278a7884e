#include "http/http_server.h"

#include <boost/asio/post.hpp>

#include "http/http_session.h"

namespace trivexa::server {

namespace asio = boost::asio;

namespace {

// Requests still in flight after this long at shutdown are cut off.
constexpr auto kDrainTimeout = std::chrono::seconds(10);

std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int count) {
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (int i = 0; i < count; ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    return loops;
}

} // namespace

HttpServer::HttpServer(Router& router, AccessLog access_log, int threads)
    : router_(router),
      access_log_(access_log),
      thread_count_(threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))),
      loops_(MakeLoops(thread_count_)),
      acceptor_(*loops_.front()) {}

HttpServer::~HttpServer() { Stop(); }

Status HttpServer::Start(const std::string& host, std::uint16_t port) {
    boost::system::error_code error;
    auto address = asio::ip::make_address(host, error);
    if (error) return Status::InvalidArgument("listen address " + host + ": " + error.message());
    asio::ip::tcp::endpoint endpoint(address, port);
    acceptor_.open(endpoint.protocol(), error);
    if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
    if (error) return Status::IOError("listen on " + host + ":" + std::to_string(port) + ": " + error.message());
    port_ = acceptor_.local_endpoint().port();

    Accept();
    for (auto& loop : loops_) {
        keep_running_.push_back(asio::make_work_guard(*loop));
        threads_.emplace_back([&loop = *loop] { loop.run(); });
    }
    return Status::OK();
}

void HttpServer::Accept() {
    asio::io_context& loop = *loops_[next_loop_++ % loops_.size()];
    acceptor_.async_accept(loop, [this](boost::system::error_code error, asio::ip::tcp::socket socket) {
        if (error || stopping_) return;  // closed at shutdown
        std::uint64_t id = next_session_id_++;
        auto session = std::make_shared<HttpSession>(std::move(socket), *this, id);
        Register(id, session);
        session->Run();
        Accept();
    });
}

void HttpServer::Register(std::uint64_t id, const std::shared_ptr<HttpSession>& session) {
    std::lock_guard lock(sessions_mutex_);
    sessions_[id] = session;
}

void HttpServer::Unregister(std::uint64_t id) {
    {
        std::lock_guard lock(sessions_mutex_);
        sessions_.erase(id);
    }
    sessions_changed_.notify_all();
}

void HttpServer::Stop() {
    if (threads_.empty() || stopping_.exchange(true)) {
        for (auto& thread : threads_) if (thread.joinable()) thread.join();
        return;
    }
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    });
    {
        std::unique_lock lock(sessions_mutex_);
        for (auto& [id, weak] : sessions_)
            if (auto session = weak.lock()) session->Shutdown();
        sessions_changed_.wait_for(lock, kDrainTimeout, [this] { return sessions_.empty(); });
    }
    keep_running_.clear();
    for (auto& loop : loops_) loop->stop();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
}

} // namespace trivexa::server
