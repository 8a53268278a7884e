#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace http = boost::beast::http;
using ClientResponse = http::response<http::string_body>;

// A blocking HTTP/1.1 client on one keep-alive connection to 127.0.0.1.
class HttpClient {
public:
    explicit HttpClient(std::uint16_t port);

    ClientResponse Send(http::verb method, const std::string& target, const std::string& body = "",
                        const std::map<std::string, std::string>& headers = {});
    ClientResponse Get(const std::string& target, const std::map<std::string, std::string>& headers = {})
    {
        return Send(http::verb::get, target, "", headers);
    }
    ClientResponse Put(const std::string& target, const std::string& body,
                       const std::map<std::string, std::string>& headers = {})
    {
        return Send(http::verb::put, target, body, headers);
    }
    // An HTML form post, as the game sends a redemption.
    ClientResponse PostForm(const std::string& target, const std::string& form);

    // Sends raw bytes and returns the reply as text, for requests a normal client would not make.
    std::string SendRaw(const std::string& bytes);

private:
    void Connect();

    std::uint16_t port_;
    boost::asio::io_context io_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
};
