#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trivexa::server {

// The server's own lines, each "<UTC time> <level> <text>": info and debug on stdout, warn and
// error on stderr. Lines below the chosen level are dropped. Safe from any thread.
class ServerLog {
public:
    enum class Level { kError, kWarn, kInfo, kDebug };

    static void Error(std::string_view text) { Write(Level::kError, text); }
    static void Warn(std::string_view text) { Write(Level::kWarn, text); }
    static void Info(std::string_view text) { Write(Level::kInfo, text); }
    static void Debug(std::string_view text) { Write(Level::kDebug, text); }

    static void SetLevel(Level level);
    static bool Shows(Level level);
    // "error", "warn", "info" or "debug"; nothing for any other name.
    static std::optional<Level> LevelNamed(std::string_view name);

    // Now in UTC, e.g. "2026-03-01T12:00:00Z".
    static std::string Timestamp();

private:
    static void Write(Level level, std::string_view text);
};

}  // namespace trivexa::server
