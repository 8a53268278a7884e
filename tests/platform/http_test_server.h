#pragma once

#include <utility>  // boost 1.74 asio uses std::exchange without including it

#include <boost/asio.hpp>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 with a free port, serving canned answers from its own
// thread, and keeping every request it received.
class HttpTestServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        // Send only this many body bytes (the full Content-Length is announced), then stall.
        std::size_t stallAfter = std::string::npos;
        // Wait this long before answering at all.
        int delayMilliseconds = 0;
    };
    struct Request {
        std::string method;
        std::string target;
        std::string contentType;
        std::string body;
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Unknown targets answer 404.
    void Serve(const std::string& target, Answer answer);
    std::string Url(const std::string& target) const;
    std::vector<Request> Requests() const;

    // An address on which nothing listens.
    static std::string RefusingUrl();

private:
    class Session;

    void Accept();
    Answer AnswerFor(const Request& request);

    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Request> requests_;
};
