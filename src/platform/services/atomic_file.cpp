/*
 * Writes the bytes to a temporary file, flushes it and renames it onto the target. Writing,
 * flushing and renaming each run only if the step before succeeded; any failure among them removes
 * the temporary file and leaves the target untouched.
 */
#include "platform/services/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace services {
namespace {

// Reads errno, so call it before anything else can change that.
std::string Reason(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part: if 6 of 10 bytes go out, the next call starts at offset 6
        // with 4 left.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself is only durable once the folder's entry is on disk.
void FlushFolder(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::Replace(const std::string& path, const std::string& bytes, std::string& error)
{
    // Kept in the target's folder because rename cannot cross file systems.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temporary);
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error = Reason("cannot write", temporary);
    // Closed even after a failed write, to free the descriptor; the earlier error text is then
    // kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Reason("cannot close", temporary);
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = Reason("cannot rename onto", path);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    FlushFolder(path);
    return true;
}

}  // namespace services
