#pragma once

#include <cstdint>
#include <string>

// A plain TCP connection to 127.0.0.1, for requests sent in pieces or never sent. Reads give up
// after 10 s, so a server that stopped answering fails a test instead of hanging it.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False when the server has closed the connection.
    bool Send(const std::string& bytes);
    // Everything until the server closes the connection (or the 10 s run out).
    std::string ReadAll();
    // Reads what comes until the end: true when the server closed the connection, false when the
    // 10 s ran out first.
    bool ClosedByServer();
    int fd() const { return fd_; }

private:
    int fd_;
};

// One GET of /healthz on a connection of its own; the whole reply.
std::string HealthOnNewConnection(std::uint16_t port);
