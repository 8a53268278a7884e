#pragma once

#include <string>
#include <vector>

#include "app/frame_driver.h"
#include "platform/engine/scene.h"

namespace app {

// Scripted play: runs steps from a text file, one a line, between frames.
//   tap PATH                 press the button at PATH (shown, enabled and uncovered)
//   tap-text PATH TEXT       press the first shown, enabled button below PATH that shows TEXT
//   type PATH TEXT           type TEXT into the input field at PATH
//   wait SECONDS             let SECONDS of game time pass
//   wait-log TEXT SECONDS    run until a log line contains TEXT, at most SECONDS of real time
//   expect-shown PATH        stop unless the node at PATH is shown
//   expect-text PATH TEXT    stop unless the node at PATH shows exactly TEXT
//   drag PATH X1 Y1 X2 Y2 SECONDS   press at (X1, Y1), move to (X2, Y2) over SECONDS, release;
//                            coordinates are fractions of the node's rectangle, (0, 0) top left
//   expect-apart PATH1 PATH2 stop unless both nodes are shown and their rectangles do not overlap
//   screenshot FILE          save what the window shows as a PNG
//   dump-record FILE         write the player record in memory as JSON
//   quit                     stop here
// Blank lines and lines starting with # are skipped. A step that cannot be done stops the
// run with a message naming its line.
class ScriptRunner {
public:
    ScriptRunner(engine::Scene& scene, FrameDriver& driver) : scene_(scene), driver_(driver) {}

    // 0 when every step was done, 1 otherwise (`error` names the line and why).
    int RunFile(const std::string& path, std::string& error);
    int Run(const std::vector<std::string>& lines, std::string& error);

    static constexpr double kFrame = 1.0 / 60.0;

private:
    // Empty on success, else why the step failed. Sets quit_ for "quit".
    std::string RunStep(const std::string& line);
    std::string Tap(const std::string& path);
    std::string TapText(const std::string& path, const std::string& text);
    std::string Press(engine::Node& button);
    std::string Type(const std::string& path, const std::string& text);
    std::string Wait(double seconds);
    std::string WaitLog(const std::string& text, double seconds);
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

} // namespace app
