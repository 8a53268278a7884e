/*
 * Sends hand-written bytes over a blocking loopback socket and collects what comes back until the
 * peer closes or a read times out. The constructor connects and the destructor closes; both
 * reading methods drain the same descriptor, so bytes consumed by one are gone for the other.
 */
#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

RawConnection::RawConnection(std::uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    timeval wait{10, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
}

RawConnection::~RawConnection() { close(fd_); }

bool RawConnection::Send(const std::string& bytes)
{
    // MSG_NOSIGNAL turns a write to a closed peer into a -1 result; without it SIGPIPE would end
    // the whole test process.
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::ReadAll()
{
    std::string reply;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd_, chunk, sizeof chunk)) > 0) reply.append(chunk, static_cast<size_t>(n));
    return reply;
}

bool RawConnection::ClosedByServer()
{
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd_, chunk, sizeof chunk)) > 0) {}
    // Here n is 0 after an orderly close and -1 after an error. A timeout leaves EAGAIN in errno,
    // so it gives false, while a reset counts as closed.
    return n == 0 || errno == ECONNRESET;
}

std::string HealthOnNewConnection(std::uint16_t port)
{
    RawConnection connection(port);
    connection.Send("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    return connection.ReadAll();
}
