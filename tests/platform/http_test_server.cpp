/*
 * Runs a small HTTP server on its own thread, so client tests can exchange real traffic on the
 * loopback address. Accept creates a Session per connection, which reads one request, asks the
 * server for the prepared answer, waits the requested delay and writes the reply. Tests register
 * answers and read the recorded requests from their own thread, so both collections are guarded by
 * one mutex.
 */
#include "http_test_server.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

namespace {

// Takes the length of the full body, even when less will be sent; that gap is what makes a client
// wait for the rest of a stalled reply.
std::string ResponseHead(int status, std::size_t length)
{
    return "HTTP/1.1 " + std::to_string(status) + " Test\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n\r\n";
}

}  // namespace

// One connection: read a request, answer it, close.
class HttpTestServer::Session : public std::enable_shared_from_this<Session> {
public:
    Session(HttpTestServer& server, tcp::socket socket)
        : server_(server), socket_(std::move(socket)), timer_(socket_.get_executor())
    {
    }

    void Start()
    {
        // The captured shared pointer keeps the session alive while the operation is pending. On
        // an error no further step is started, so the last reference goes and the socket closes.
        http::async_read(socket_, buffer_, request_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (!error) self->Answer();
        });
    }

private:
    void Answer()
    {
        Request seen{std::string(request_.method_string()), std::string(request_.target()),
                     std::string(request_[http::field::content_type]), request_.body()};
        answer_ = server_.AnswerFor(seen);
        timer_.expires_after(std::chrono::milliseconds(answer_.delayMilliseconds));
        timer_.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error) self->Write();
        });
    }

    void Write()
    {
        // A position at or past the end of the body means no stall. With 5000 bytes and a position
        // of 1000, the head says 5000 and 1000 follow.
        bool stalls = answer_.stallAfter < answer_.body.size();
        // Kept in a member because async_write does not copy the bytes; they must stay valid until
        // its handler runs.
        reply_ = ResponseHead(answer_.status, answer_.body.size()) +
                 (stalls ? answer_.body.substr(0, answer_.stallAfter) : answer_.body);
        asio::async_write(socket_, asio::buffer(reply_),
                          [self = shared_from_this(), stalls](beast::error_code, std::size_t) {
                              // Without a stall nothing holds the session any longer, so it is
                              // destroyed and the connection closes.
                              if (stalls) self->Stall();
                          });
    }

    // Holds the connection open without sending more, until the server stops.
    void Stall()
    {
        timer_.expires_after(std::chrono::hours(1));
        // The handler does nothing; its captured pointer is what keeps the socket open.
        timer_.async_wait([self = shared_from_this()](beast::error_code) {});
    }

    HttpTestServer& server_;
    tcp::socket socket_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    HttpTestServer::Answer answer_;
    std::string reply_;
};

// Port 0 lets the system pick a free port, which Url reads back from the acceptor.
HttpTestServer::HttpTestServer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
{
    // Must come before the thread starts, since run returns at once when there is no pending work.
    Accept();
    thread_ = std::thread([this] { io_.run(); });
}

HttpTestServer::~HttpTestServer()
{
    // Stopping makes run return without waiting for pending timers, such as the one-hour stall.
    // The join then ensures that no handler still runs while the members are destroyed.
    io_.stop();
    thread_.join();
}

void HttpTestServer::Serve(const std::string& target, Answer answer)
{
    std::lock_guard lock(mutex_);
    answers_[target] = std::move(answer);
}

std::string HttpTestServer::Url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + target;
}

std::vector<HttpTestServer::Request> HttpTestServer::Requests() const
{
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can inspect it while the server goes on
    // recording.
    return requests_;
}

// Binds a port to learn a free number and closes it again, so a connection to it finds no
// listener.
std::string HttpTestServer::RefusingUrl()
{
    asio::io_context io;
    tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    auto port = probe.local_endpoint().port();
    probe.close();
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

void HttpTestServer::Accept()
{
    acceptor_.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error) return;
        std::make_shared<Session>(*this, std::move(socket))->Start();
        // Queues the next accept, which lets further connections in and keeps run from running out
        // of work.
        Accept();
    });
}

HttpTestServer::Answer HttpTestServer::AnswerFor(const Request& request)
{
    std::lock_guard lock(mutex_);
    // Recorded before the lookup, so requests for unknown targets, which get a 404, are listed
    // too.
    requests_.push_back(request);
    auto found = answers_.find(request.target);
    if (found == answers_.end()) return Answer{404, "not found"};
    return found->second;
}
