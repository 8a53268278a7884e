/*
 * Fills one fixed-size shared mapping from front to back. Create makes the in-memory file and maps
 * it, Append copies bytes behind the last ones and returns their offset, and that offset serves
 * both View and a sendfile on the descriptor, since mapping and file share the same pages.
 */
#include "http/sendable_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace trivexa::server {

std::shared_ptr<SendableBytes> SendableBytes::Create(std::size_t capacity)
{
    int fd = memfd_create("trivexa-pictures", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* mapping = MAP_FAILED;
    // A new memfd has length zero and touching mapped pages past a file's end raises SIGBUS, so
    // the file gets its size first.
    if (ftruncate(fd, static_cast<off_t>(capacity)) == 0)
        mapping = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    return std::shared_ptr<SendableBytes>(new SendableBytes(fd, static_cast<char*>(mapping), capacity));
}

SendableBytes::SendableBytes(int fd, char* mapping, std::size_t capacity)
    : fd_(fd), mapping_(mapping), capacity_(capacity)
{
}

SendableBytes::~SendableBytes()
{
    munmap(mapping_, capacity_);
    close(fd_);
}

std::optional<std::size_t> SendableBytes::Append(std::string_view bytes)
{
    // Comparing with the room left cannot wrap as used_ plus the size could: with capacity 100 and
    // 90 used, 10 bytes fit and 11 do not.
    if (bytes.size() > capacity_ - used_) return std::nullopt;
    std::size_t offset = used_;
    std::memcpy(mapping_ + offset, bytes.data(), bytes.size());
    used_ += bytes.size();
    return offset;
}

std::string_view SendableBytes::View(std::size_t offset, std::size_t size) const
{
    return std::string_view(mapping_ + offset, size);
}

}  // namespace trivexa::server
