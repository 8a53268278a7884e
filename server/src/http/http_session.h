#pragma once

#include <boost/asio/ip/tcp.hpp>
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
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server, std::uint64_t id);
    ~HttpSession();

    void Run();
    // Closes the connection now when it waits for a request, or after the answer to the request
    // in progress.
    void Shutdown();

private:
    void Read();
    void OnHeader(boost::beast::error_code error);
    void OnRead(boost::beast::error_code error);
    void Answer(Response response);
    void OnWrite(boost::beast::error_code error, bool close);
    void Close();

    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<Response> response_;
    std::optional<http::response<http::empty_body>> continue_;
    HttpServer& server_;
    std::uint64_t id_;
    std::string remote_;
    bool busy_ = false;
    std::chrono::steady_clock::time_point started_;
    std::string method_, target_, route_;
};

}  // namespace trivexa::server
