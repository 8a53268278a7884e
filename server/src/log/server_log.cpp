/*
 * Formats and filters the server's log lines against one process-wide level held in an atomic, so
 * the level can be changed while other threads log. Write asks Shows first and builds the line
 * only when it will be printed; LevelNamed reuses the names that Write prints.
 */
#include "log/server_log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace trivexa::server {

namespace {

std::atomic<ServerLog::Level> chosen{ServerLog::Level::kInfo};

const char* NameOf(ServerLog::Level level)
{
    switch (level) {
    case ServerLog::Level::kError: return "error";
    case ServerLog::Level::kWarn: return "warn";
    case ServerLog::Level::kInfo: return "info";
    case ServerLog::Level::kDebug: return "debug";
    }
    return "";
}

}  // namespace

void ServerLog::SetLevel(Level level) { chosen = level; }

// Relies on the enum's order, most severe first: with kWarn chosen, kError (0) and kWarn (1) pass
// while kInfo (2) is dropped.
bool ServerLog::Shows(Level level) { return level <= chosen.load(); }

std::optional<ServerLog::Level> ServerLog::LevelNamed(std::string_view name)
{
    for (Level level : {Level::kError, Level::kWarn, Level::kInfo, Level::kDebug})
        if (name == NameOf(level)) return level;
    return std::nullopt;
}

std::string ServerLog::Timestamp()
{
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // gmtime_r fills the caller's own struct, whereas gmtime shares one between threads.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void ServerLog::Write(Level level, std::string_view text)
{
    if (!Shows(level)) return;
    std::string line = Timestamp() + " " + NameOf(level) + " " + std::string(text) + "\n";
    std::FILE* stream = level <= Level::kWarn ? stderr : stdout;
    // One write per line, so lines of several threads never mix.
    std::fwrite(line.data(), 1, line.size(), stream);
    // stdout is fully buffered when it is a pipe or file, so without the flush lines would show up
    // late.
    std::fflush(stream);
}

}  // namespace trivexa::server
