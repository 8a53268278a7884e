#include "app/back_key.h"

#include <deque>

#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace app {
namespace {

// The shallowest shown button of that name below the screen: controls sit inside the
// safe-area content and cards, not on the screen itself.
engine::Node* ShownButton(engine::Node& screen, std::string_view name)
{
    std::deque<engine::Node*> queue{&screen};
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        if (!node->IsShown()) continue;
        if (node != &screen && node->Name() == name && node->Get<ui::Button>()) return node;
        for (const auto& child : node->Children()) queue.push_back(child.get());
    }
    return nullptr;
}

} // namespace

void BackKey::Press(engine::Scene& scene)
{
    const auto& screens = scene.Root().Children();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (!(*it)->IsShown()) continue;
        for (const char* name : {"Back", "Close"}) {
            if (engine::Node* control = ShownButton(**it, name)) {
                ui::EventSystem::TapButton(scene, *control);
                return;
            }
        }
    }
}

} // namespace app
