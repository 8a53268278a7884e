#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "config/server_settings.h"
#include "http/access_log.h"
#include "http/http_session.h"
#include "http/router.h"
#include "store/status.h"

namespace trivexa::server {

// HTTP/1.1 with keep-alive on a pool of threads, one per core by default. Each thread runs its
// own event loop; a thread of its own accepts connections and deals them out to them in turn.
// Open connections are capped below the descriptor limit, and accepting goes on after the
// limit was reached anyway.
class HttpServer {
public:
    // Takes the threads, the connection cap and the drain time from `settings`.
    HttpServer(Router& router, AccessLog access_log, const ServerSettings& settings);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving; port 0 picks a free port, see port().
    Status Start(const std::string& host, std::uint16_t port);
    std::uint16_t port() const { return port_; }
    // Stops accepting, lets requests in progress finish within the drain time, closes idle
    // connections, joins the threads.
    void Stop();
    int max_connections() const { return max_connections_; }

    // Called by sessions.
    void Register(std::uint64_t id, const std::shared_ptr<HttpSession>& session);
    void Unregister(std::uint64_t id);
    bool stopping() const { return stopping_; }
    std::chrono::milliseconds idle_timeout() const { return idle_timeout_; }
    Router& router() { return router_; }
    const AccessLog& access_log() const { return access_log_; }

private:
    void Accept();
    // Takes every connection the kernel has queued before waiting again, so that a burst of new
    // connections does not overflow its queue (whose dropped handshakes wait a second or more
    // for a resend).
    void AcceptQueued();
    void Admit(HttpSession::Socket socket);
    // After a failed accept (out of descriptors or buffers, a connection aborted in the queue).
    void AcceptAfterPause(const boost::system::error_code& error);
    // Answers 503 and closes, so a connection beyond the cap holds its descriptor for no time.
    static void TurnAway(HttpSession::Socket socket);
    size_t OpenConnections();
    // The connections' loops and the accepting one.
    std::vector<boost::asio::io_context*> AllLoops();

    Router& router_;
    AccessLog access_log_;
    int thread_count_;
    int max_connections_;
    std::chrono::seconds drain_time_;
    std::chrono::milliseconds idle_timeout_;
    // Declared before the io_context: sessions it still holds unregister while it is destroyed.
    std::mutex sessions_mutex_;
    std::condition_variable sessions_changed_;
    std::unordered_map<std::uint64_t, std::weak_ptr<HttpSession>> sessions_;
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> keep_running_;
    size_t next_loop_ = 0;
    std::unique_ptr<boost::asio::io_context> accept_loop_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer accept_pause_;
    bool accept_failing_ = false;
    std::vector<std::thread> threads_;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::uint64_t> next_session_id_ = 1;
};

}  // namespace trivexa::server
