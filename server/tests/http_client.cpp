/*
 * Sends requests over one kept connection and blocks until the answer is complete. Both ways of
 * sending leave a connected stream behind: Send reconnects when the server doesn't keep the
 * connection, SendRaw after each call.
 */
#include "http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

namespace asio = boost::asio;

HttpClient::HttpClient(std::uint16_t port) : port_(port), stream_(io_) { Connect(); }

void HttpClient::Connect() { stream_.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_)); }

ClientResponse HttpClient::Send(http::verb method, const std::string& target, const std::string& body,
                                const std::map<std::string, std::string>& headers)
{
    http::request<http::string_body> request(method, target, 11);
    request.set(http::field::host, "127.0.0.1");
    for (const auto& [name, value] : headers) request.set(name, value);
    request.body() = body;
    // Adds the Content-Length for the body; a GET without a body goes out without one.
    if (method != http::verb::get || !body.empty()) request.prepare_payload();
    http::write(stream_, request);

    http::response_parser<http::string_body> parser;
    // Raised above Beast's default for responses, which the tests' 24 MiB picture would exceed.
    parser.body_limit(64 * 1024 * 1024);
    // A HEAD answer may state a length though no body follows, and the parser would wait for those
    // bytes.
    if (method == http::verb::head) parser.skip(true);
    http::read(stream_, buffer_, parser);
    ClientResponse response = parser.release();
    if (!response.keep_alive()) {
        boost::beast::error_code ignored;
        stream_.socket().close(ignored);
        // Bytes left from the closed connection must not be parsed as the start of the next
        // answer.
        buffer_.clear();
        Connect();
    }
    return response;
}

ClientResponse HttpClient::PostForm(const std::string& target, const std::string& form)
{
    return Send(http::verb::post, target, form, {{"Content-Type", "application/x-www-form-urlencoded"}});
}

std::string HttpClient::SendRaw(const std::string& bytes)
{
    asio::write(stream_.socket(), asio::buffer(bytes));
    std::string reply;
    boost::beast::error_code error;
    char chunk[4096];
    // Ends only when the server closes or the read fails, so the bytes sent must lead to a close.
    while (true) {
        size_t n = stream_.socket().read_some(asio::buffer(chunk), error);
        reply.append(chunk, n);
        if (error) break;
    }
    stream_.socket().close(error);
    Connect();
    return reply;
}
