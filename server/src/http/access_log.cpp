#include "http/access_log.h"

#include <cstdio>
#include <string>

#include "log/server_log.h"

namespace trivexa::server {

namespace {

// Control characters in a path could forge log lines.
std::string Printable(std::string_view text)
{
    std::string out;
    for (char c : text) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

}  // namespace

void AccessLog::Write(std::string_view remote, std::string_view method, std::string_view target, unsigned status,
                      std::size_t body_bytes, double seconds) const
{
    // Request lines are info lines: a quieter level leaves them out.
    if (!enabled_ || !ServerLog::Shows(ServerLog::Level::kInfo)) return;
    std::string_view path = target.substr(0, target.find('?'));
    std::string line = ServerLog::Timestamp() + " " + std::string(remote) + " " + Printable(method) + " " +
                       Printable(path) + " " + std::to_string(status) + " " + std::to_string(body_bytes) + " " +
                       std::to_string(static_cast<long long>(seconds * 1e6)) + "us\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace trivexa::server
