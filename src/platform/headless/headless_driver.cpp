/*
 * Plays the part of the app loop and the player: Step polls the services, runs a scene frame and
 * ends the pointer's frame, while the other calls find a node by path through At, which throws if
 * there is none.
 */
#include "platform/headless/headless_driver.h"

#include <stdexcept>

#include "platform/engine/pointer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace headless {

HeadlessDriver::HeadlessDriver(engine::Scene& scene, services::PlatformServices& services)
    : scene_(scene), services_(services)
{
}

void HeadlessDriver::Step(double seconds)
{
    services_.Poll();
    scene_.Frame(seconds);
    engine::Pointer::EndFrame();
}

void HeadlessDriver::Advance(double seconds, double step)
{
    // The 1e-9 keeps rounding from adding a tiny extra frame. The last step is cut to fit: 0.25
    // seconds in steps of 0.1 gives 0.1, 0.1 and 0.05.
    double end = engine::GameTime::Now() + seconds - 1e-9;
    while (engine::GameTime::Now() < end) Step(std::min(step, end + 1e-9 - engine::GameTime::Now()));
}

void HeadlessDriver::Tap(std::string_view path)
{
    // An empty string means the tap was accepted.
    std::string refused = ui::EventSystem::TapButton(scene_, At(path));
    if (!refused.empty()) throw std::runtime_error("cannot tap " + std::string(path) + ": " + refused);
}

void HeadlessDriver::Type(std::string_view path, const std::string& text)
{
    engine::Node& node = At(path);
    auto* field = node.Get<ui::InputField>();
    if (!field) throw std::runtime_error(std::string(path) + " is not an input field");
    // Checked before the focus changes, so a refused field is left as it was.
    if (!node.IsShown() || !field->interactable) throw std::runtime_error(std::string(path) + " cannot take input");
    field->focused = true;
    field->Type(text);
}

engine::Node& HeadlessDriver::At(std::string_view path) const
{
    engine::Node* node = scene_.Root().Find(path);
    if (!node) throw std::runtime_error("no node " + std::string(path));
    return *node;
}

bool HeadlessDriver::IsShown(std::string_view path) const { return At(path).IsShown(); }

std::string HeadlessDriver::TextOf(std::string_view path) const
{
    engine::Node& node = At(path);
    if (auto* text = node.Get<ui::Text>()) return text->text;
    if (auto* field = node.Get<ui::InputField>()) return field->text;
    throw std::runtime_error(std::string(path) + " shows no text");
}

}  // namespace headless
