#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "http/http_types.h"

namespace trivexa::server {

class HttpServer;

// One client connection: read a request, answer it, repeat while the client keeps it alive.
// A connection that waits longer than the idle timeout for a request, or takes longer over one
// request and its answer, is closed.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    // Bound to its thread's own loop, so no handler goes through a type-erased executor.
    using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, boost::asio::io_context::executor_type>;

    HttpSession(Socket socket, HttpServer& server, std::uint64_t id);
    ~HttpSession();

    void Run();
    // Closes the connection now when it waits for a request, or after the answer to the request
    // in progress.
    void Shutdown();

private:
    using Timer = boost::asio::basic_waitable_timer<std::chrono::steady_clock,
                                                    boost::asio::wait_traits<std::chrono::steady_clock>,
                                                    boost::asio::io_context::executor_type>;

    void Read();
    void OnHeader(boost::beast::error_code error);
    // Grows the buffer to hold the announced body, so that it arrives in as few reads as it can.
    void MakeRoomForBody();
    void OnRead(boost::beast::error_code error);
    void Send(Answer answer);
    void SendResponse(Response response, bool close);
    void SendPrepared(PreparedAnswer answer, bool close);
    // The header, then the body by sendfile from the prepared answer's file, waiting whenever
    // the socket's buffer is full.
    void SendFromFile(bool close);
    void OnWrite(boost::beast::error_code error, bool close);
    // One timer for the connection's life: it wakes at the deadline it was armed for, and arms
    // again when requests have moved the deadline on meanwhile, instead of once per read.
    void WatchDeadline();
    void Close();

    // What a read asks for when the buffer has no more room free, and the most it asks for.
    static constexpr std::size_t kReadChunkBytes = 512;
    static constexpr std::size_t kLargestReadBytes = 64 * 1024;

    Socket socket_;
    Timer deadline_timer_;
    std::chrono::steady_clock::time_point deadline_;
    boost::beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<Response> response_;
    std::optional<PreparedAnswer> prepared_;
    std::string_view header_left_;
    std::size_t body_sent_ = 0;
    std::optional<http::response<http::empty_body>> continue_;
    HttpServer& server_;
    std::uint64_t id_;
    std::string remote_;
    bool busy_ = false;
    std::chrono::steady_clock::time_point started_;
    std::string method_, target_, route_;
    unsigned status_ = 0;
    std::size_t body_bytes_ = 0;
};

}  // namespace trivexa::server
