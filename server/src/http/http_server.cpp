/*
 * Listens on a TCP port, takes connections on one loop and gives each accepted socket to a session
 * on one of the other loops. Start arms the first wait and then gives each loop a thread; from
 * there the accept handlers re-arm one another, directly or after a pause. The accept state is
 * touched on the accepting loop alone, while the session map is shared by all threads under
 * sessions_mutex_. Stop closes the listener, asks the sessions to finish, waits for the map to
 * empty and only then stops the loops and joins.
 */
#include "http/http_server.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "http/event_loop_thread.h"
#include "http/http_session.h"
#include "log/server_log.h"

namespace trivexa::server {

namespace asio = boost::asio;

namespace {

// A connection that could not be accepted may stay queued and keep the listener readable, so
// waiting again at once would spin.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

// Leaves descriptors for the store, the picture files and the server's own: an eighth of the
// limit, at least 64.
int DefaultConnectionCap()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1 << 20;
    // The clamp keeps the result within an int whatever the limit is.
    rlim_t descriptors = std::min<rlim_t>(limit.rlim_cur, 1 << 24);
    // With so few descriptors a reserve of 64 could leave nothing: a limit of 100 gives 50
    // connections.
    if (descriptors <= 128) return static_cast<int>(descriptors / 2);
    // A limit of 1024 keeps back 128 and gives 896; a limit of 256 keeps back the minimum of 64
    // and gives 192.
    return static_cast<int>(descriptors - std::max<rlim_t>(64, descriptors / 8));
}

std::vector<std::unique_ptr<asio::io_context>> MakeLoops(int count)
{
    std::vector<std::unique_ptr<asio::io_context>> loops;
    // The hint of 1 tells Asio that a single thread runs the loop; other threads may still post to
    // it.
    for (int i = 0; i < count; ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    return loops;
}

}  // namespace

// Members are initialized in the order the header declares them: thread_count_ must come before
// loops_, and accept_loop_ before the acceptor and the timer built on it. A max_connections of
// zero or less selects the default cap.
HttpServer::HttpServer(Router& router, AccessLog access_log, const ServerSettings& settings)
    : router_(router),
      access_log_(access_log),
      thread_count_(settings.ThreadCount()),
      max_connections_(settings.max_connections > 0 ? settings.max_connections : DefaultConnectionCap()),
      drain_time_(settings.drain_seconds),
      idle_timeout_(settings.idle_timeout),
      loops_(MakeLoops(thread_count_)),
      accept_loop_(std::make_unique<asio::io_context>(1)),
      acceptor_(*accept_loop_),
      accept_pause_(*accept_loop_)
{
}

HttpServer::~HttpServer() { Stop(); }

Status HttpServer::Start(const std::string& host, std::uint16_t port)
{
    // Pictures go out with sendfile, which cannot be told not to signal: a client that leaves in
    // the middle of one must fail that write with EPIPE, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    boost::system::error_code error;
    auto address = asio::ip::make_address(host, error);
    if (error) return Status::InvalidArgument("listen address " + host + ": " + error.message());
    asio::ip::tcp::endpoint endpoint(address, port);
    // Each later step runs only while `error` is clear, so the message below names the first
    // failure.
    acceptor_.open(endpoint.protocol(), error);
    if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
    // AcceptQueued accepts until the queue is empty; on a blocking listener its last call would
    // hang the accepting thread.
    if (!error) acceptor_.non_blocking(true, error);
    if (error) return Status::IOError("listen on " + host + ":" + std::to_string(port) + ": " + error.message());
    port_ = acceptor_.local_endpoint().port();

    Accept();
    for (auto* loop : AllLoops()) {
        // A loop without connections has no work and its run would return; the guard keeps it
        // going until Stop.
        keep_running_.push_back(asio::make_work_guard(*loop));
        threads_.emplace_back([loop] { EventLoopThread::Run(*loop); });
    }
    return Status::OK();
}

void HttpServer::Accept()
{
    // Waits for readiness only; the accepting itself is left to AcceptQueued, which can choose a
    // loop for each socket.
    acceptor_.async_wait(asio::socket_base::wait_read, [this](boost::system::error_code error) {
        if (stopping_ || error == asio::error::operation_aborted) return;  // closed at shutdown
        if (error) return AcceptAfterPause(error);
        AcceptQueued();
    });
}

void HttpServer::AcceptQueued()
{
    while (!stopping_) {
        boost::system::error_code error;
        HttpSession::Socket socket = acceptor_.accept(*loops_[next_loop_++ % loops_.size()], error);
        // The queue is empty, which is the normal way out of this loop.
        if (error == asio::error::would_block || error == asio::error::try_again) return Accept();
        if (error) return AcceptAfterPause(error);
        accept_failing_ = false;
        Admit(std::move(socket));
    }
}

void HttpServer::Admit(HttpSession::Socket socket)
{
    // Only the accepting thread adds sessions, so the count cannot grow between this check and
    // Register.
    if (OpenConnections() >= static_cast<size_t>(max_connections_)) return TurnAway(std::move(socket));
    std::uint64_t id = next_session_id_++;
    auto session = std::make_shared<HttpSession>(std::move(socket), *this, id);
    // A session registered after Stop collected its list gets no Shutdown, but its first Read sees
    // stopping() and closes.
    Register(id, session);
    session->Run();
}

std::vector<asio::io_context*> HttpServer::AllLoops()
{
    std::vector<asio::io_context*> all{accept_loop_.get()};
    for (auto& loop : loops_) all.push_back(loop.get());
    return all;
}

void HttpServer::AcceptAfterPause(const boost::system::error_code& error)
{
    // Logs the first failure of a run only; the flag is cleared by the next successful accept.
    if (!accept_failing_)
        ServerLog::Warn("trivexa-server: cannot accept a connection: " + error.message() + "; trying again every " +
                        std::to_string(kAcceptPause.count()) + " ms");
    accept_failing_ = true;
    accept_pause_.expires_after(kAcceptPause);
    accept_pause_.async_wait([this](boost::system::error_code waited) {
        // Stop cancels the timer, which arrives here as an error; the flag covers a timer that had
        // already expired by then.
        if (!waited && !stopping_) Accept();
    });
}

void HttpServer::TurnAway(HttpSession::Socket socket)
{
    static constexpr std::string_view kBusy =
        "HTTP/1.1 503 Service Unavailable\r\nServer: trivexa-server\r\nContent-Type: text/plain; charset=utf-8\r\n"
        "Content-Length: 21\r\nRetry-After: 1\r\nConnection: close\r\n\r\ntoo many connections\n";
    boost::system::error_code ignored;
    // The accepting thread does this write itself, so it must not block on a slow client.
    socket.non_blocking(true, ignored);
    asio::write(socket, asio::buffer(kBusy.data(), kBusy.size()), ignored);  // fits an empty send buffer
    socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    socket.close(ignored);
}

size_t HttpServer::OpenConnections()
{
    std::lock_guard lock(sessions_mutex_);
    return sessions_.size();
}

void HttpServer::Register(std::uint64_t id, const std::shared_ptr<HttpSession>& session)
{
    std::lock_guard lock(sessions_mutex_);
    // The map holds weak pointers, so being listed does not keep a session alive; its pending
    // handlers do.
    sessions_[id] = session;
}

void HttpServer::Unregister(std::uint64_t id)
{
    {
        std::lock_guard lock(sessions_mutex_);
        sessions_.erase(id);
    }
    // Wakes the drain wait in Stop, after the lock is released so that the waiter can take it at
    // once.
    sessions_changed_.notify_all();
}

void HttpServer::Stop()
{
    // No threads means that nothing was started or that an earlier Stop has finished, so the
    // destructor may follow an explicit Stop.
    if (threads_.empty() || stopping_.exchange(true)) {
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
        return;
    }
    // The acceptor and the timer belong to the accepting loop, so they are closed there, not from
    // this thread.
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        accept_pause_.cancel();
    });
    // Shut the sessions down outside the lock: the last reference to a session may be the one
    // taken here, and a session's destructor unregisters it under the same lock.
    std::vector<std::shared_ptr<HttpSession>> open;
    {
        std::lock_guard lock(sessions_mutex_);
        for (auto& [id, weak] : sessions_)
            if (auto session = weak.lock()) open.push_back(std::move(session));
    }
    for (auto& session : open) session->Shutdown();
    // These references would keep the sessions registered, and the wait below would then run for
    // the whole drain time.
    open.clear();
    {
        std::unique_lock lock(sessions_mutex_);
        sessions_changed_.wait_for(lock, drain_time_, [this] { return sessions_.empty(); });
    }
    keep_running_.clear();
    // Makes the loops return even with handlers pending, which cuts off sessions that outlasted
    // the drain time.
    for (auto* loop : AllLoops()) loop->stop();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
}

}  // namespace trivexa::server
