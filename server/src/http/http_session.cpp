#include "http/http_session.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <sys/sendfile.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "config/server_settings.h"
#include "http/http_server.h"

namespace trivexa::server {

namespace beast = boost::beast;
namespace asio = boost::asio;

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

HttpSession::HttpSession(Socket socket, HttpServer& server, std::uint64_t id)
    : socket_(std::move(socket)), deadline_timer_(socket_.get_executor()), server_(server), id_(id)
{
    beast::error_code error;
    auto endpoint = socket_.remote_endpoint(error);
    remote_ = error ? "-" : endpoint.address().to_string();
    socket_.set_option(asio::ip::tcp::no_delay(true), error);
    socket_.non_blocking(true, error);  // for the sendfile writes, made outside Asio
}

HttpSession::~HttpSession() { server_.Unregister(id_); }

void HttpSession::Run()
{
    asio::dispatch(socket_.get_executor(), [self = shared_from_this()] {
        self->Read();
        self->WatchDeadline();
    });
}

// A request counts as in progress from its first byte: one whose header or body is still
// arriving is read, answered and only then closed.
void HttpSession::Shutdown()
{
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
        if (!self->busy_ && self->buffer_.size() == 0) self->Close();
    });
}

void HttpSession::Read()
{
    if (server_.stopping()) return Close();
    // Room made for the last body goes back, so that thousands of idle connections stay small.
    if (buffer_.capacity() > kReadChunkBytes) buffer_.shrink_to_fit();
    parser_.emplace();
    parser_->body_limit(ServerSettings::kMaxBodyBytes);
    deadline_ = std::chrono::steady_clock::now() + server_.idle_timeout();
    http::async_read_header(socket_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
}

// A client that sent "Expect: 100-continue" waits for the go-ahead before it sends the body.
void HttpSession::OnHeader(beast::error_code error)
{
    if (error) return OnRead(error);
    busy_ = true;
    MakeRoomForBody();
    auto read_body = [self = shared_from_this()](beast::error_code error, size_t) {
        if (error) return self->OnRead(error);
        http::async_read(self->socket_, self->buffer_, *self->parser_,
                         [self](beast::error_code error, size_t) { self->OnRead(error); });
    };
    if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
        continue_.emplace(http::status::continue_, parser_->get().version());
        http::async_write(socket_, *continue_, read_body);
    } else {
        read_body(beast::error_code(), 0);
    }
}

// The reader asks the socket only for the room the buffer has free, at least 512 bytes, and
// the parser empties the buffer as it goes: without room made up front a 5 KB body took ten
// reads. A read takes at most 64 KiB whatever the room, so no more is made.
void HttpSession::MakeRoomForBody()
{
    auto length = parser_->content_length();
    if (!length || *length > ServerSettings::kMaxBodyBytes) return;
    buffer_.reserve(buffer_.size() + std::min<std::size_t>(*length, kLargestReadBytes));
}

void HttpSession::OnRead(beast::error_code error)
{
    // Aborted: the deadline passed and closed the connection.
    if (error == http::error::end_of_stream || error == asio::error::operation_aborted) return Close();
    started_ = std::chrono::steady_clock::now();
    busy_ = true;
    Request& request = parser_->get();
    method_.assign(request.method_string());
    target_.assign(request.target());
    if (error == http::error::body_limit) {
        route_ = "too_large";
        Response response = TextResponse(request, http::status::payload_too_large, "body larger than 1 MiB\n");
        response.keep_alive(false);  // the rest of the body is still on the wire
        return Send(std::move(response));
    }
    if (error) {
        if (!parser_->is_header_done() && buffer_.size() == 0) return Close();  // connection dropped
        route_ = "bad_request";
        Request bare;
        bare.version(11);
        Response response = TextResponse(bare, http::status::bad_request, "malformed request\n");
        response.keep_alive(false);
        return Send(std::move(response));
    }
    // Store routes answer from a store thread: the answer comes back to this connection's thread.
    server_.router().Handle(request, remote_, &route_, [self = shared_from_this()](Answer answer) {
        asio::dispatch(self->socket_.get_executor(),
                       [self, answer = std::move(answer)]() mutable { self->Send(std::move(answer)); });
    });
}

void HttpSession::Send(Answer answer)
{
    bool close = server_.stopping();
    if (auto* prepared = std::get_if<PreparedAnswer>(&answer)) return SendPrepared(std::move(*prepared), close);
    SendResponse(std::move(std::get<Response>(answer)), close);
}

void HttpSession::SendResponse(Response response, bool close)
{
    status_ = response.result_int();
    server_.router().metrics().Record(route_, status_, SecondsSince(started_));
    response_ = std::move(response);
    if (method_ == "HEAD") response_->body().clear();  // the length stays: that of a GET
    body_bytes_ = response_->body().size();
    close = close || response_->need_eof();
    if (close) response_->keep_alive(false);
    http::async_write(socket_, *response_, [self = shared_from_this(), close](beast::error_code error, size_t) {
        self->OnWrite(error, close);
    });
}

// Header and body go out in one gathered write, straight from the shared bytes.
void HttpSession::SendPrepared(PreparedAnswer answer, bool close)
{
    status_ = static_cast<unsigned>(answer.status);
    server_.router().metrics().Record(route_, status_, SecondsSince(started_));
    prepared_ = std::move(answer);
    if (method_ == "HEAD") prepared_->body = {};
    body_bytes_ = prepared_->body.size();
    close = close || !prepared_->keep_alive;
    std::string_view header = close ? prepared_->closing_header : prepared_->header;
    if (prepared_->body_file >= 0 && !prepared_->body.empty()) {
        header_left_ = header;
        body_sent_ = 0;
        return SendFromFile(close);
    }
    std::array<asio::const_buffer, 2> buffers{asio::buffer(header.data(), header.size()),
                                              asio::buffer(prepared_->body.data(), prepared_->body.size())};
    asio::async_write(socket_, buffers, [self = shared_from_this(), close](beast::error_code error, size_t) {
        self->OnWrite(error, close);
    });
}

// The header goes with MSG_MORE, so that it leaves in one segment with the start of the body.
void HttpSession::SendFromFile(bool close)
{
    const int socket = socket_.native_handle();
    while (!header_left_.empty() || body_sent_ < prepared_->body.size()) {
        ssize_t sent;
        if (!header_left_.empty()) {
            sent = ::send(socket, header_left_.data(), header_left_.size(), MSG_NOSIGNAL | MSG_MORE);
            if (sent > 0) header_left_.remove_prefix(static_cast<size_t>(sent));
        } else {
            auto offset = static_cast<off_t>(prepared_->body_offset + body_sent_);
            sent = ::sendfile(socket, prepared_->body_file, &offset, prepared_->body.size() - body_sent_);
            if (sent > 0) body_sent_ += static_cast<size_t>(sent);
        }
        if (sent > 0) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            socket_.async_wait(Socket::wait_write, [self = shared_from_this(), close](beast::error_code error) {
                if (error) return self->OnWrite(error, close);
                self->SendFromFile(close);
            });
            return;
        }
        if (sent < 0 && errno == EINTR) continue;
        return OnWrite(beast::error_code(sent < 0 ? errno : EIO, boost::system::system_category()), close);
    }
    OnWrite(beast::error_code(), close);
}

void HttpSession::OnWrite(beast::error_code error, bool close)
{
    busy_ = false;
    server_.access_log().Write(remote_, method_, target_, status_, body_bytes_, SecondsSince(started_));
    response_.reset();
    prepared_.reset();
    if (error || close) return Close();
    Read();
}

void HttpSession::WatchDeadline()
{
    if (!socket_.is_open()) return;
    deadline_timer_.expires_at(deadline_);
    deadline_timer_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error || !self->socket_.is_open()) return;
        if (std::chrono::steady_clock::now() < self->deadline_) return self->WatchDeadline();
        self->Close();
    });
}

// Also ends the deadline's wait, which holds the session alive.
void HttpSession::Close()
{
    beast::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    socket_.close(ignored);
    deadline_timer_.cancel();
}

}  // namespace trivexa::server
