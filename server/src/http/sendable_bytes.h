#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace trivexa::server {

// Bytes kept in an anonymous in-memory file and mapped for reading, so a session can hand them
// to the kernel with sendfile: every answer then shares the same pages instead of copying the
// bytes into each socket. Append only: what was written never changes, since the kernel may still
// be sending its pages when later answers go.
class SendableBytes {
public:
    // Room for `capacity` bytes (taken only as they are written); null when the system has no
    // in-memory file to give.
    static std::shared_ptr<SendableBytes> Create(std::size_t capacity);
    ~SendableBytes();
    SendableBytes(const SendableBytes&) = delete;
    SendableBytes& operator=(const SendableBytes&) = delete;

    // Where `bytes` now start, or nothing when they do not fit. Not safe to call from two threads
    // at once; reading what was appended before is.
    std::optional<std::size_t> Append(std::string_view bytes);
    std::string_view View(std::size_t offset, std::size_t size) const;
    int fd() const { return fd_; }

private:
    SendableBytes(int fd, char* mapping, std::size_t capacity);

    int fd_;
    char* mapping_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

}  // namespace trivexa::server
