#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/frame_driver.h"
#include "platform/engine/scene.h"

namespace app {

// Scripted play: runs steps from a text file, one a line, between frames. Each line is a verb and
// its arguments; the verbs are listed in the table in script_runner.cpp and, for people, in the
// README. Blank lines and lines starting with # are skipped. A step that cannot be done stops the
// run with a message naming its line.
class ScriptRunner {
public:
    ScriptRunner(engine::Scene& scene, FrameDriver& driver) : scene_(scene), driver_(driver) {}

    // 0 when every step was done, 1 otherwise (`error` names the line and why).
    int RunFile(const std::string& path, std::string& error);
    int Run(const std::vector<std::string>& lines, std::string& error);

    static constexpr double kFrame = 1.0 / 60.0;

    // Every step as it is written, verb and arguments: "tap PATH".
    static std::vector<std::string> StepUsages();

private:
    struct Verb;
    static const std::vector<Verb>& Verbs();

    // Empty on success, else why the step failed. Sets quit_ for "quit".
    std::string RunStep(const std::string& line);
    std::string Tap(const std::string& path);
    std::string TapText(const std::string& path, const std::string& text);
    std::string Press(engine::Node& button);
    std::string Type(const std::string& path, const std::string& text);
    std::string Wait(double seconds);
    std::string WaitLog(const std::string& text, double seconds);
    std::string WaitFile(const std::string& path, double seconds);
    // Runs frames until `done`, for at most `seconds` of real time; else `late`.
    std::string RunUntil(const std::function<bool()>& done, double seconds, const std::string& late);
    std::string ExpectShown(const std::string& path);
    std::string ExpectHidden(const std::string& path);
    std::string ExpectText(const std::string& path, const std::string& text);
    std::string Drag(const std::string& arguments);
    std::string ExpectApart(const std::string& first, const std::string& second);
    std::string DumpRecord(const std::string& path);

    engine::Scene& scene_;
    FrameDriver& driver_;
    bool quit_ = false;
};

}  // namespace app
