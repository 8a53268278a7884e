/*
 * Keeps two bounded tails of lines, one for errors and one for the other levels, and echoes lines
 * to stderr. The public calls all go through Record, which decides separately whether a line is
 * kept and whether it is echoed. All state sits in one function-local object, created on first
 * use, and nothing here takes a lock.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <iostream>

namespace engine {
namespace {

// Writes to stderr, folding a run of one line into the line and a count.
class StderrEcho {
public:
    // Runs at program exit, as part of the static log state, so a count still pending is written.
    ~StderrEcho() { EndRun(); }

    void Put(LogLevel level, std::string_view line)
    {
        // Only a repeat of the same text at the same level folds. The empty check matters at the
        // start: last_ is empty and lastLevel_ is Info, so a first empty info line would otherwise
        // count as a repeat and not be written.
        if (level == lastLevel_ && line == last_ && !last_.empty()) {
            ++repeats_;
            return;
        }
        // The count of the previous run has to come out before the new line, or it would seem to
        // refer to that one.
        EndRun();
        std::cerr << Prefix(level) << line << '\n';
        last_ = line;
        lastLevel_ = level;
    }

    void EndRun()
    {
        if (repeats_ > 0) std::cerr << "  (" << repeats_ << " more of the line above)\n";
        repeats_ = 0;
    }

private:
    static const char* Prefix(LogLevel level)
    {
        switch (level) {
        case LogLevel::Error: return "ERROR: ";
        case LogLevel::Warn: return "WARN: ";
        case LogLevel::Debug: return "DEBUG: ";
        case LogLevel::Info: break;
        }
        return "";
    }

    std::string last_;
    LogLevel lastLevel_ = LogLevel::Info;
    long repeats_ = 0;
};

struct LogState {
    std::deque<std::string> lines;
    std::deque<std::string> errors;
    bool echo = true;
    LogLevel level = LogLevel::Info;
    StderrEcho stderrEcho;
};

LogState& State()
{
    static LogState state;
    return state;
}

void Keep(std::deque<std::string>& tail, std::string_view line)
{
    // Makes room before adding, so a tail never exceeds kTailLines.
    if (tail.size() == Log::kTailLines) tail.pop_front();
    tail.emplace_back(line);
}

void Record(LogLevel level, std::deque<std::string>& tail, std::string_view line)
{
    LogState& state = State();
    // The enum runs from Error (0) to Debug (3), so a smaller value matters more: at level Warn
    // (1), an Info line (2) is kept but not echoed.
    bool wanted = level <= state.level;
    // Scripted play waits for info lines whatever is shown, so only debug lines depend on the level.
    if (wanted || level != LogLevel::Debug) Keep(tail, line);
    if (wanted && state.echo) state.stderrEcho.Put(level, line);
}

bool AnyContains(const std::deque<std::string>& lines, std::string_view text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace

void Log::Write(std::string_view line) { Record(LogLevel::Info, State().lines, line); }
void Log::Warn(std::string_view line) { Record(LogLevel::Warn, State().lines, line); }
void Log::Debug(std::string_view line) { Record(LogLevel::Debug, State().lines, line); }
void Log::Error(std::string_view line) { Record(LogLevel::Error, State().errors, line); }

const std::deque<std::string>& Log::Lines() { return State().lines; }
const std::deque<std::string>& Log::ErrorLines() { return State().errors; }
bool Log::Contains(std::string_view text) { return AnyContains(State().lines, text); }
bool Log::ErrorContains(std::string_view text) { return AnyContains(State().errors, text); }

// Empties the tails only; level, echo setting and the current run of repeats stay as they are.
void Log::Clear()
{
    State().lines.clear();
    State().errors.clear();
}

void Log::SetEcho(bool echoToStderr)
{
    // Writes a pending count now, because Put, which would end the run, is not called while the
    // echo is off.
    State().stderrEcho.EndRun();
    State().echo = echoToStderr;
}

void Log::SetLevel(LogLevel level) { State().level = level; }

std::optional<LogLevel> Log::LevelNamed(std::string_view name)
{
    if (name == "error") return LogLevel::Error;
    if (name == "warn") return LogLevel::Warn;
    if (name == "info") return LogLevel::Info;
    if (name == "debug") return LogLevel::Debug;
    return std::nullopt;
}

}  // namespace engine
