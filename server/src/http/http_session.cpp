#include "http/http_session.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include "config/server_settings.h"
#include "http/http_server.h"

namespace trivexa::server {

namespace beast = boost::beast;
namespace asio = boost::asio;

namespace {

constexpr auto kIdleTimeout = std::chrono::seconds(60);

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, HttpServer& server, std::uint64_t id)
    : stream_(std::move(socket)), server_(server), id_(id)
{
    beast::error_code error;
    auto endpoint = stream_.socket().remote_endpoint(error);
    remote_ = error ? "-" : endpoint.address().to_string();
    stream_.socket().set_option(asio::ip::tcp::no_delay(true), error);
}

HttpSession::~HttpSession() { server_.Unregister(id_); }

void HttpSession::Run()
{
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->Read(); });
}

// A request counts as in progress from its first byte: one whose header or body is still
// arriving is read, answered and only then closed.
void HttpSession::Shutdown()
{
    asio::post(stream_.get_executor(), [self = shared_from_this()] {
        if (!self->busy_ && self->buffer_.size() == 0) self->Close();
    });
}

void HttpSession::Read()
{
    if (server_.stopping()) return Close();
    parser_.emplace();
    parser_->body_limit(ServerSettings::kMaxBodyBytes);
    stream_.expires_after(kIdleTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
}

// A client that sent "Expect: 100-continue" waits for the go-ahead before it sends the body.
void HttpSession::OnHeader(beast::error_code error)
{
    if (error) return OnRead(error);
    busy_ = true;
    auto read_body = [self = shared_from_this()](beast::error_code error, size_t) {
        if (error) return self->OnRead(error);
        http::async_read(self->stream_, self->buffer_, *self->parser_,
                         [self](beast::error_code error, size_t) { self->OnRead(error); });
    };
    if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
        continue_.emplace(http::status::continue_, parser_->get().version());
        http::async_write(stream_, *continue_, read_body);
    } else {
        read_body(beast::error_code(), 0);
    }
}

void HttpSession::OnRead(beast::error_code error)
{
    if (error == http::error::end_of_stream || error == asio::error::operation_aborted ||
        error == beast::error::timeout)
        return Close();
    started_ = std::chrono::steady_clock::now();
    busy_ = true;
    Request& request = parser_->get();
    method_ = std::string(request.method_string());
    target_ = std::string(request.target());
    if (error == http::error::body_limit) {
        route_ = "too_large";
        Response response = TextResponse(request, http::status::payload_too_large, "body larger than 1 MiB\n");
        response.keep_alive(false);  // the rest of the body is still on the wire
        return Answer(std::move(response));
    }
    if (error) {
        if (!parser_->is_header_done() && buffer_.size() == 0) return Close();  // connection dropped
        route_ = "bad_request";
        Request bare;
        bare.version(11);
        Response response = TextResponse(bare, http::status::bad_request, "malformed request\n");
        response.keep_alive(false);
        return Answer(std::move(response));
    }
    // Store routes answer from a store thread: the answer comes back to this connection's thread.
    server_.router().Handle(request, remote_, &route_, [self = shared_from_this()](Response response) {
        asio::dispatch(self->stream_.get_executor(),
                       [self, response = std::move(response)]() mutable { self->Answer(std::move(response)); });
    });
}

void HttpSession::Answer(Response response)
{
    server_.router().metrics().Record(route_, response.result_int(), SecondsSince(started_));
    response_ = std::move(response);
    if (method_ == "HEAD") response_->body().clear();  // the length stays: that of a GET
    bool close = response_->need_eof() || server_.stopping();
    if (close) response_->keep_alive(false);
    http::async_write(stream_, *response_, [self = shared_from_this(), close](beast::error_code error, size_t) {
        self->OnWrite(error, close);
    });
}

void HttpSession::OnWrite(beast::error_code error, bool close)
{
    busy_ = false;
    server_.access_log().Write(remote_, method_, target_, response_->result_int(), response_->body().size(),
                               SecondsSince(started_));
    response_.reset();
    if (error || close) return Close();
    Read();
}

void HttpSession::Close()
{
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
}

}  // namespace trivexa::server
