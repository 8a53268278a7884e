#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How much a line matters; a chosen level shows its own lines and those above it.
enum class LogLevel { Error, Warn, Info, Debug };

// The game's log and error log. The newest lines are kept (tests and scripted play read them;
// a long session must not grow) and also go to stderr, where a run of the same line is
// written once with its count.
class Log {
public:
    // Lines kept of each log; older ones are dropped.
    static constexpr std::size_t kTailLines = 4096;

    static void Write(std::string_view line);  // info
    static void Warn(std::string_view line);
    static void Debug(std::string_view line);  // kept and shown only at the debug level
    static void Error(std::string_view line);

    static const std::deque<std::string>& Lines();
    static const std::deque<std::string>& ErrorLines();
    // True when some kept log line contains the text.
    static bool Contains(std::string_view text);
    static bool ErrorContains(std::string_view text);

    static void Clear();
    static void SetEcho(bool echoToStderr);
    // The lowest level written to stderr (and, for debug, kept); info unless set.
    static void SetLevel(LogLevel level);
    // "error", "warn", "info" or "debug"; nothing for any other name.
    static std::optional<LogLevel> LevelNamed(std::string_view name);
};

}  // namespace engine
