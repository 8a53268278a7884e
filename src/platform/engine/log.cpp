#include "platform/engine/log.h"

#include <algorithm>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    bool echo = true;
};

LogState& State()
{
    static LogState state;
    return state;
}

bool AnyContains(const std::vector<std::string>& lines, std::string_view text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace

void Log::Write(std::string_view line)
{
    State().lines.emplace_back(line);
    if (State().echo) std::cerr << line << '\n';
}

void Log::Error(std::string_view line)
{
    State().errors.emplace_back(line);
    if (State().echo) std::cerr << "ERROR: " << line << '\n';
}

const std::vector<std::string>& Log::Lines() { return State().lines; }
const std::vector<std::string>& Log::ErrorLines() { return State().errors; }
bool Log::Contains(std::string_view text) { return AnyContains(State().lines, text); }
bool Log::ErrorContains(std::string_view text) { return AnyContains(State().errors, text); }

void Log::Clear()
{
    State().lines.clear();
    State().errors.clear();
}

void Log::SetEcho(bool echoToStderr) { State().echo = echoToStderr; }

} // namespace engine
