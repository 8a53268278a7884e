/*
 * Turns a point into the control under it. Topmost walks the node tree for the front node that
 * catches the pointer, and NearestAbove climbs from there to a button or input field. TapButton
 * sends its press through the same search, so a covered button is refused.
 */
#include "platform/ui/event_system.h"

#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace ui {
namespace {

bool CatchesPointer(const engine::Node& node)
{
    for (const auto& component : node.Components()) {
        auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->raycastTarget) return true;
        if (dynamic_cast<const Button*>(component.get())) return true;
    }
    return false;
}

// Later siblings are drawn above earlier ones, children above their parent.
engine::Node* Topmost(engine::Node& node, engine::Vec2 point)
{
    // Skips the whole subtree, active children included.
    if (!node.ActiveSelf()) return nullptr;
    // Reverse drawing order, so the first hit is the front one. Children are tried before this
    // node's rect is checked, so one lying outside its parent can still be hit.
    for (int i = node.ChildCount() - 1; i >= 0; --i) {
        if (engine::Node* hit = Topmost(node.Child(i), point)) return hit;
    }
    if (CatchesPointer(node) && node.WorldRect().Contains(point)) return &node;
    return nullptr;
}

template <class T>
T* NearestAbove(engine::Node* node)
{
    // Starts at the hit node itself, then climbs, so a label inside a button leads to that button.
    for (; node; node = node->Parent()) {
        if (T* found = node->Get<T>()) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* EventSystem::TopmostAt(engine::Scene& scene, engine::Vec2 point) { return Topmost(scene.Root(), point); }

// May return a button that is not interactable; the caller checks that.
Button* EventSystem::ButtonAt(engine::Scene& scene, engine::Vec2 point)
{
    return NearestAbove<Button>(TopmostAt(scene, point));
}

InputField* EventSystem::InputFieldAt(engine::Scene& scene, engine::Vec2 point)
{
    return NearestAbove<InputField>(TopmostAt(scene, point));
}

std::string EventSystem::TapButton(engine::Scene& scene, engine::Node& node)
{
    auto* button = node.Get<Button>();
    if (!button) return node.Path() + " is not a button";
    if (!node.IsShown()) return node.Path() + " is hidden";
    if (!button->interactable) return node.Path() + " is disabled";
    // The centre and the hit test below both read node rects, so layout comes first.
    scene.Layout();
    // Only the centre point counts; a button covered just at its edge still takes the tap.
    if (ButtonAt(scene, node.WorldRect().Center()) != button) return node.Path() + " is covered by another control";
    button->Click();
    return {};
}

}  // namespace ui
