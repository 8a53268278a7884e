#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's log and error log. Every line is kept (tests and scripted play read them)
// and also goes to stderr.
class Log {
public:
    static void Write(std::string_view line);
    static void Error(std::string_view line);

    static const std::vector<std::string>& Lines();
    static const std::vector<std::string>& ErrorLines();
    // True when some log line contains the text.
    static bool Contains(std::string_view text);
    static bool ErrorContains(std::string_view text);

    static void Clear();
    static void SetEcho(bool echoToStderr);
};

} // namespace engine
