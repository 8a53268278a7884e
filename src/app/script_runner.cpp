#include "app/script_runner.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "data/database_entity.h"
#include "data/record/record_json.h"
#include "platform/engine/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/button.h"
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
    rest = end == std::string::npos ? std::string{} : rest.substr(end + 1);
    return word;
}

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
        if (!child->ActiveSelf()) continue;
        if (const ui::Text* text = LabelOf(*child)) return text;
    }
    return nullptr;
}

// The first shown, enabled button at or below `node` whose label is `text`, in tree order.
engine::Node* ButtonShowing(engine::Node& node, const std::string& text)
{
    if (!node.IsShown()) return nullptr;
    auto* button = node.Get<ui::Button>();
    if (button && button->interactable) {
        const ui::Text* label = LabelOf(node);
        if (label && label->text == text) return &node;
    }
    for (const auto& child : node.Children()) {
        if (engine::Node* found = ButtonShowing(*child, text)) return found;
    }
    return nullptr;
}

bool ParseSeconds(const std::string& text, double& seconds)
{
    std::istringstream in(text);
    in >> seconds;
    return in && in.eof() && seconds >= 0;
}

} // namespace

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

int ScriptRunner::Run(const std::vector<std::string>& lines, std::string& error)
{
    driver_.Step(kFrame);  // the first frame, so even a first-line screenshot shows the scene
    for (std::size_t i = 0; i < lines.size() && !quit_; ++i) {
        std::string line = Trim(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        std::string failure = RunStep(line);
        if (!failure.empty()) {
            error = "script line " + std::to_string(i + 1) + " (" + line + "): " + failure;
            return 1;
        }
    }
    return 0;
}

std::string ScriptRunner::RunStep(const std::string& line)
{
    std::string rest = line;
    std::string verb = TakeWord(rest);
    if (verb == "quit") {
        quit_ = true;
        return {};
    }
    if (verb == "tap") return Tap(Trim(rest));
    if (verb == "tap-text") {
        std::string path = TakeWord(rest);
        return TapText(path, Trim(rest));
    }
    if (verb == "type") {
        std::string path = TakeWord(rest);
        return Type(path, rest);
    }
    if (verb == "wait" || verb == "wait-log") {
        double seconds = 0;
        std::string body = Trim(rest);
        std::size_t cut = body.find_last_of(" \t");
        std::string number = verb == "wait" ? body : (cut == std::string::npos ? "" : body.substr(cut + 1));
        if (!ParseSeconds(number, seconds)) return "expected a number of seconds";
        if (verb == "wait") return Wait(seconds);
        return WaitLog(Trim(body.substr(0, cut)), seconds);
    }
    if (verb == "screenshot") {
        std::string error;
        return driver_.Screenshot(Trim(rest), error) ? std::string{} : error;
    }
    if (verb == "expect-shown") return ExpectShown(Trim(rest));
    if (verb == "expect-hidden") return ExpectHidden(Trim(rest));
    if (verb == "expect-text") {
        std::string path = TakeWord(rest);
        return ExpectText(path, Trim(rest));
    }
    if (verb == "dump-record") return DumpRecord(Trim(rest));
    return "unknown step '" + verb + "'";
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
    field->focused = true;
    field->Type(text);
    driver_.Step(kFrame);
    return {};
}

std::string ScriptRunner::Wait(double seconds)
{
    double end = engine::GameTime::Now() + seconds - 1e-9;
    while (engine::GameTime::Now() < end) {
        if (!driver_.IsOpen()) return "the window was closed";
        driver_.Step(std::min(kFrame, end + 1e-9 - engine::GameTime::Now()));
    }
    return {};
}

std::string ScriptRunner::WaitLog(const std::string& text, double seconds)
{
    if (text.empty()) return "expected a text to wait for";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!engine::Log::Contains(text)) {
        if (std::chrono::steady_clock::now() > deadline) return "no log line contained '" + text + "' in time";
        if (!driver_.IsOpen()) return "the window was closed";
        driver_.Step(kFrame);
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
    if (!node) return "no node " + path;
    return node->IsShown() ? path + " is shown" : std::string{};
}

std::string ScriptRunner::ExpectText(const std::string& path, const std::string& text)
{
    engine::Node* node = scene_.Root().Find(path);
    if (!node) return "no node " + path;
    const ui::Text* label = LabelOf(*node);
    if (!label) return path + " shows no text";
    return label->text == text ? std::string{} : path + " shows '" + label->text + "', not '" + text + "'";
}

std::string ScriptRunner::DumpRecord(const std::string& path)
{
    if (!DatabaseEntity::_THIS) return "no player record is loaded";
    std::ofstream out(path, std::ios::trunc);
    out << RecordJson::Write(DatabaseEntity::_THIS->dB) << '\n';
    return out ? std::string{} : "cannot write " + path;
}

} // namespace app
