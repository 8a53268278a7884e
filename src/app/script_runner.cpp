/*
 * Plays a script against a scene, one line at a time, by looking up the line's first word in a
 * table of verbs and handing the rest to that verb's function. Failures travel as strings: an
 * empty one means success, and the first other one stops the run and is reported with its line
 * number. Taps, typing and drags play a frame or more through the driver before they return, so
 * the next line sees their result, while the expect steps only look.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "data/database_entity.h"
#include "data/record/record_json.h"
#include "platform/engine/log.h"
#include "platform/engine/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace app {
namespace {

// Splits off the first word of `rest`; what remains is left in `rest`.
std::string TakeWord(std::string& rest)
{
    std::size_t start = rest.find_first_not_of(" \t");
    if (start == std::string::npos) {
        rest.clear();
        return {};
    }
    std::size_t end = rest.find_first_of(" \t", start);
    std::string word = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only one blank after the word is dropped. For "type Name  Al" with two spaces, the text left
    // for Type is " Al", so a script can type leading spaces.
    rest = end == std::string::npos ? std::string{} : rest.substr(end + 1);
    return word;
}

// Carriage returns count as blanks here, so scripts with Windows line endings work too.
std::string Trim(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// The label a button shows: the first text on it or below it.
const ui::Text* LabelOf(const engine::Node& node)
{
    if (auto* text = node.Get<ui::Text>()) return text;
    for (const auto& child : node.Children()) {
        // An inactive child is passed over with its whole branch, so its text is not taken for the
        // label.
        if (!child->ActiveSelf()) continue;
        if (const ui::Text* text = LabelOf(*child)) return text;
    }
    return nullptr;
}

// The first shown, enabled button at or below `node` whose label is `text`, in tree order.
engine::Node* ButtonShowing(engine::Node& node, const std::string& text)
{
    // A hidden node ends the search of its whole branch.
    if (!node.IsShown()) return nullptr;
    auto* button = node.Get<ui::Button>();
    // A disabled button, or one with another label, does not end the search; the nodes below it
    // are still tried.
    if (button && button->interactable) {
        const ui::Text* label = LabelOf(node);
        if (label && label->text == text) return &node;
    }
    for (const auto& child : node.Children()) {
        if (engine::Node* found = ButtonShowing(*child, text)) return found;
    }
    return nullptr;
}

int CountWords(const std::string& text)
{
    std::istringstream in(text);
    int words = 0;
    for (std::string word; in >> word;) ++words;
    return words;
}

std::string Usage(const std::string& verb, const std::string& arguments)
{
    return arguments.empty() ? verb : verb + " " + arguments;
}

bool ParseSeconds(const std::string& text, double& seconds)
{
    std::istringstream in(text);
    in >> seconds;
    // The number must use up the whole text: "2s" stops before the end and is refused, as are an
    // empty text and a negative number. A trailing blank would fail as well, so callers trim
    // first.
    return in && in.eof() && seconds >= 0;
}

// A fraction of a node's rectangle: 0 to 1.
bool ParseFraction(const std::string& text, float& fraction)
{
    std::istringstream in(text);
    in >> fraction;
    return in && in.eof() && fraction >= 0 && fraction <= 1;
}

// The comparisons are strict, so rectangles that merely touch do not overlap: with x from 0 to 10
// and from 10 to 20, the test 10 < 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

int ScriptRunner::RunFile(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return Run(lines, error);
}

// Stops at the first failing step, or after "quit", which counts as success. The quit flag is not
// reset, so a later call on the same runner plays its first frame and no steps.
int ScriptRunner::Run(const std::vector<std::string>& lines, std::string& error)
{
    driver_.Step(kFrame);  // the first frame, so even a first-line screenshot shows the scene
    for (std::size_t i = 0; i < lines.size() && !quit_; ++i) {
        std::string line = Trim(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        std::string failure = RunStep(line);
        if (!failure.empty()) {
            // Skipped lines are counted too, so the number matches the one an editor shows.
            error = "script line " + std::to_string(i + 1) + " (" + line + "): " + failure;
            return 1;
        }
    }
    return 0;
}

// A step: its verb, the arguments it takes as the README shows them, how many words of them it
// needs at the least, and what it does with the rest of its line.
struct ScriptRunner::Verb {
    const char* name;
    const char* arguments;
    // The verb itself is not counted; RunStep checks this before calling `run`.
    int words;
    // Gets its own copy of the rest of the line, to take words off; returns an empty string on
    // success, else the reason.
    std::string (*run)(ScriptRunner& runner, std::string rest);
};

// Builds the table on the first call and keeps it. Where the path is the last argument it is the
// whole rest of the line and may hold blanks; where more follows, it is a single word.
const std::vector<ScriptRunner::Verb>& ScriptRunner::Verbs()
{
    static const std::vector<Verb> verbs = {
        {"tap", "PATH", 1, [](ScriptRunner& r, std::string rest) { return r.Tap(Trim(rest)); }},
        {"tap-text", "PATH TEXT", 2,
         [](ScriptRunner& r, std::string rest) {
             std::string path = TakeWord(rest);
             return r.TapText(path, Trim(rest));
         }},
        // Without a text it still focuses the field.
        {"type", "PATH TEXT", 1,
         [](ScriptRunner& r, std::string rest) {
             std::string path = TakeWord(rest);
             return r.Type(path, rest);
         }},
        {"wait", "SECONDS", 1,
         [](ScriptRunner& r, std::string rest) {
             double seconds = 0;
             // The std::string is spelled out because a lambda's return statements must all deduce
             // the same type.
             if (!ParseSeconds(Trim(rest), seconds)) return std::string("expected a number of seconds");
             return r.Wait(seconds);
         }},
        {"wait-log", "TEXT SECONDS", 2,
         [](ScriptRunner& r, std::string rest) {
             std::string body = Trim(rest);
             // The last blank splits the text from the time: "wait-log Level 2 loaded 5" waits up
             // to 5 seconds for "Level 2 loaded".
             std::size_t cut = body.find_last_of(" \t");
             double seconds = 0;
             if (!ParseSeconds(body.substr(cut + 1), seconds)) return std::string("expected a number of seconds");
             return r.WaitLog(Trim(body.substr(0, cut)), seconds);
         }},
        // Lets a test's shell say when something outside the game has happened.
        {"wait-file", "FILE SECONDS", 2,
         [](ScriptRunner& r, std::string rest) {
             std::string path = TakeWord(rest);
             double seconds = 0;
             if (!ParseSeconds(Trim(rest), seconds)) return std::string("expected a number of seconds");
             return r.WaitFile(path, seconds);
         }},
        {"expect-shown", "PATH", 1, [](ScriptRunner& r, std::string rest) { return r.ExpectShown(Trim(rest)); }},
        {"expect-hidden", "PATH", 1, [](ScriptRunner& r, std::string rest) { return r.ExpectHidden(Trim(rest)); }},
        // Without a text it expects an empty one.
        {"expect-text", "PATH TEXT", 1,
         [](ScriptRunner& r, std::string rest) {
             std::string path = TakeWord(rest);
             return r.ExpectText(path, Trim(rest));
         }},
        {"drag", "PATH X1 Y1 X2 Y2 SECONDS", 6, [](ScriptRunner& r, std::string rest) { return r.Drag(rest); }},
        {"expect-apart", "PATH1 PATH2", 2,
         [](ScriptRunner& r, std::string rest) {
             std::string first = TakeWord(rest);
             return r.ExpectApart(first, Trim(rest));
         }},
        {"screenshot", "FILE", 1,
         [](ScriptRunner& r, std::string rest) {
             std::string error;
             return r.driver_.Screenshot(Trim(rest), error) ? std::string{} : error;
         }},
        {"dump-record", "FILE", 1, [](ScriptRunner& r, std::string rest) { return r.DumpRecord(Trim(rest)); }},
        {"quit", "", 0,
         [](ScriptRunner& r, std::string) {
             r.quit_ = true;
             return std::string{};
         }},
    };
    return verbs;
}

std::vector<std::string> ScriptRunner::StepUsages()
{
    std::vector<std::string> usages;
    for (const Verb& verb : Verbs()) usages.push_back(Usage(verb.name, verb.arguments));
    return usages;
}

std::string ScriptRunner::RunStep(const std::string& line)
{
    std::string rest = line;
    const std::string name = TakeWord(rest);
    auto verb = std::find_if(Verbs().begin(), Verbs().end(), [&name](const Verb& v) { return v.name == name; });
    if (verb == Verbs().end()) return "unknown step '" + name + "'";
    // This is a lower limit only. A lone "tap" is answered with "usage: tap PATH", while surplus
    // words are left to the verb.
    if (CountWords(rest) < verb->words) return "usage: " + Usage(verb->name, verb->arguments);
    return verb->run(*this, rest);
}

std::string ScriptRunner::Tap(const std::string& path)
{
    engine::Node* node = scene_.Root().Find(path);
    if (!node) return "no node " + path;
    return Press(*node);
}

std::string ScriptRunner::TapText(const std::string& path, const std::string& text)
{
    engine::Node* below = scene_.Root().Find(path);
    if (!below) return "no node " + path;
    engine::Node* button = ButtonShowing(*below, text);
    if (!button) return "no shown, enabled button below " + path + " shows '" + text + "'";
    return Press(*button);
}

// Shared end of Tap and TapText. A refused tap comes back as the reason and plays no frame; an
// accepted one gets a frame to take effect before the next step.
std::string ScriptRunner::Press(engine::Node& button)
{
    std::string refused = ui::EventSystem::TapButton(scene_, button);
    if (!refused.empty()) return refused;
    driver_.Step(kFrame);
    return {};
}

std::string ScriptRunner::Type(const std::string& path, const std::string& text)
{
    engine::Node* node = scene_.Root().Find(path);
    if (!node) return "no node " + path;
    auto* field = node->Get<ui::InputField>();
    if (!field) return path + " is not an input field";
    if (!node->IsShown() || !field->interactable) return path + " cannot take input";
    // Focus is set directly, without a tap, and is not taken away again when the step ends.
    field->focused = true;
    field->Type(text);
    driver_.Step(kFrame);
    return {};
}

std::string ScriptRunner::Wait(double seconds)
{
    // Waits in game time. The tiny margin absorbs rounding: three frames of 1/60 may add up to
    // slightly less than 0.05, which would otherwise cost an extra, almost empty frame.
    double end = engine::GameTime::Now() + seconds - 1e-9;
    while (engine::GameTime::Now() < end) {
        if (!driver_.IsOpen()) return "the window was closed";
        // The last frame is cut to what remains, so waiting 0.02 seconds plays one of about 0.0167
        // and one of about 0.0033.
        driver_.Step(std::min(kFrame, end + 1e-9 - engine::GameTime::Now()));
    }
    return {};
}

std::string ScriptRunner::WaitLog(const std::string& text, double seconds)
{
    if (text.empty()) return "expected a text to wait for";
    return RunUntil([&text] { return engine::Log::Contains(text); }, seconds,
                    "no log line contained '" + text + "' in time");
}

std::string ScriptRunner::WaitFile(const std::string& path, double seconds)
{
    return RunUntil([&path] { return std::filesystem::exists(path); }, seconds, "no file " + path + " in time");
}

std::string ScriptRunner::RunUntil(const std::function<bool()>& done, double seconds, const std::string& late)
{
    // A steady clock, so setting the system time during a run does not move the deadline.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // Tested after `done`, so a condition that already holds passes even with 0 seconds, and
        // one met by the last frame still counts.
        if (std::chrono::steady_clock::now() > deadline) return late;
        if (!driver_.IsOpen()) return "the window was closed";
        driver_.Step(kFrame);
        // Gives other threads and programs time to bring the condition about. Frames are not paced
        // to real time: 5 seconds allow up to about 2500 of them, nearly 42 seconds counted at
        // 1/60 each.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return {};
}

std::string ScriptRunner::ExpectShown(const std::string& path)
{
    engine::Node* node = scene_.Root().Find(path);
    if (!node) return "no node " + path;
    return node->IsShown() ? std::string{} : path + " is not shown";
}

std::string ScriptRunner::ExpectHidden(const std::string& path)
{
    engine::Node* node = scene_.Root().Find(path);
    // A missing node fails here too, so a misspelt path cannot pass as hidden.
    if (!node) return "no node " + path;
    return node->IsShown() ? path + " is shown" : std::string{};
}

std::string ScriptRunner::ExpectText(const std::string& path, const std::string& text)
{
    engine::Node* node = scene_.Root().Find(path);
    if (!node) return "no node " + path;
    // Whether the node itself is shown is not asked, so this step can check a text on a hidden
    // screen.
    const ui::Text* label = LabelOf(*node);
    if (!label) return path + " shows no text";
    return label->text == text ? std::string{} : path + " shows '" + label->text + "', not '" + text + "'";
}

std::string ScriptRunner::Drag(const std::string& arguments)
{
    std::string rest = arguments;
    const std::string path = TakeWord(rest);
    float fractions[4];
    for (float& fraction : fractions) {
        if (!ParseFraction(TakeWord(rest), fraction)) return "expected four fractions from 0 to 1";
    }
    double seconds = 0;
    if (!ParseSeconds(Trim(rest), seconds)) return "expected a number of seconds";
    engine::Node* node = scene_.Root().Find(path);
    if (!node) return "no node " + path;
    if (!node->IsShown()) return path + " is not shown";
    // Measured once before the press, so the drag keeps its course even if the node moves along
    // with the pointer.
    const engine::Rect area = node->WorldRect();
    // Turns fractions into a point: in an area at x 100 with width 200, 0.25 gives 150.
    auto at = [&area](float x, float y) { return engine::Vec2{area.x + x * area.width, area.y + y * area.height}; };
    const engine::Vec2 from = at(fractions[0], fractions[1]);
    const engine::Vec2 to = at(fractions[2], fractions[3]);

    engine::Pointer::Press(from);
    driver_.Step(kFrame);
    // Half a second gives 30 moves. At least one is made, so a drag of 0 seconds still reaches its
    // end before the release.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
    for (int frame = 1; frame <= frames; ++frame) {
        if (!driver_.IsOpen()) return "the window was closed";
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        engine::Pointer::MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        driver_.Step(kFrame);
    }
    engine::Pointer::Release(to);
    driver_.Step(kFrame);
    return {};
}

std::string ScriptRunner::ExpectApart(const std::string& first, const std::string& second)
{
    engine::Node* a = scene_.Root().Find(first);
    engine::Node* b = scene_.Root().Find(second);
    if (!a) return "no node " + first;
    if (!b) return "no node " + second;
    // Both nodes have to be on screen, or finding them apart would prove nothing.
    if (!a->IsShown()) return first + " is not shown";
    if (!b->IsShown()) return second + " is not shown";
    if (Overlap(a->WorldRect(), b->WorldRect())) return first + " and " + second + " overlap";
    return {};
}

std::string ScriptRunner::DumpRecord(const std::string& path)
{
    if (!DatabaseEntity::_THIS) return "no player record is loaded";
    std::ofstream out(path, std::ios::trunc);
    out << RecordJson::Write(DatabaseEntity::_THIS->dB) << '\n';
    // A stream that failed to open stays failed through the write, so this one test covers both.
    return out ? std::string{} : "cannot write " + path;
}

}  // namespace app
