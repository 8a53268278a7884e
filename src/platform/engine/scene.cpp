/*
 * Keeps the one current scene and drives its node tree. Until Load has set loaded_, Arrived,
 * Attached and ShownChanged return at once, so building the tree calls no hooks; Load then wakes
 * the tree and reports the shown nodes. Frame runs its passes in a fixed order, and the component
 * passes work on a snapshot of what is shown. Nodes given to Bury stay alive in graveyard_ until
 * the frame's end, so pointers taken during a pass stay valid.
 */
#include "platform/engine/scene.h"

#include <stdexcept>

#include "platform/engine/behaviour.h"
#include "platform/engine/child_layout.h"
#include "platform/engine/dispatch.h"
#include "platform/engine/game_time.h"

namespace engine {
namespace {
Scene* current = nullptr;
}

Scene::Scene()
{
    // A throw here skips the destructor, so the first scene stays current.
    if (current) throw std::logic_error("only one scene can exist at a time");
    current = this;
    GameTime::Reset();
    root_.rect.Stretch();
}

Scene::~Scene()
{
    // Class-level registrations go first, so nothing reaches into a half-destroyed tree.
    for (auto it = teardowns_.rbegin(); it != teardowns_.rend(); ++it) (*it)();
    teardowns_.clear();
    graveyard_.clear();
    // Unset last, so teardowns and buried nodes can still reach Current(); root_ is destroyed
    // after this, with no current scene.
    current = nullptr;
}

Scene& Scene::Current()
{
    if (!current) throw std::logic_error("no scene is loaded");
    return *current;
}

bool Scene::HasCurrent() { return current != nullptr; }

void Scene::Load()
{
    if (loaded_) return;
    // Set before waking, so a node that an Awake adds goes through Arrived and is woken too.
    loaded_ = true;
    WakeTree(root_);
    std::vector<Node*> shown;
    root_.CollectShownChange(false, shown);
    ShownChanged(shown, true);
    Layout();
}

void Scene::Frame(double seconds, const std::function<void()>& draw)
{
    GameTime::Advance(seconds);
    ForEachShownComponent([](Component& c) {
        // A component that begins hidden gets its Start in the first frame that finds it shown.
        if (c.started_) return;
        c.started_ = true;
        Dispatch("Start", [&] { c.Start(); });
    });
    ForEachShownComponent([](Component& c) { Dispatch("Update", [&] { c.Update(); }); });
    routines_.RunPhase(WaitPhase::Frame);
    tweens_.Advance(static_cast<float>(seconds));
    // After the tweens, so LateUpdate and draw see rectangles that match this frame's moves.
    Layout();
    physics_.Step(root_);
    ForEachShownComponent([](Component& c) { Dispatch("LateUpdate", [&] { c.LateUpdate(); }); });
    if (draw) Dispatch("draw", draw);
    routines_.RunPhase(WaitPhase::EndOfFrame);
    graveyard_.clear();
}

void Scene::Layout() { LayoutTree(root_, Rect{0, 0, kReferenceWidth, kReferenceHeight}); }

void Scene::AddTeardown(std::function<void()> clear) { teardowns_.push_back(std::move(clear)); }

Node& Scene::Instantiate(const Node& templ, Node& parent) { return parent.AdoptChild(templ.CloneTree()); }

void Scene::Arrived(Node& node)
{
    if (!loaded_) return;
    WakeTree(node);
    if (!node.IsShown()) return;
    std::vector<Node*> shown;
    node.CollectShownChange(false, shown);
    ShownChanged(shown, true);
}

void Scene::Attached(Component& component)
{
    if (!loaded_ || !InTree(component.node())) return;
    Wake(component);
    if (component.node().IsShown()) Dispatch("OnShown", [&] { component.OnShown(); });
}

void Scene::ShownChanged(const std::vector<Node*>& nodes, bool shown)
{
    if (!loaded_) return;
    for (Node* node : nodes) {
        // A handler earlier in the list may have switched this node again.
        if (node->IsShown() != shown) continue;
        // Indexed because a handler may add a component, which could invalidate an iterator.
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            Component& c = *node->components_[i];
            if (shown) {
                Dispatch("OnShown", [&] { c.OnShown(); });
            } else {
                // Hiding ends a behaviour's routines for good; showing the node again doesn't
                // resume them.
                if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) routines_.StopOwner(behaviour);
                Dispatch("OnHidden", [&] { c.OnHidden(); });
            }
        }
    }
}

bool Scene::InTree(const Node& node) const
{
    const Node* top = &node;
    while (top->parent_) top = top->parent_;
    return top == &root_;
}

void Scene::Bury(std::unique_ptr<Node> node) { graveyard_.push_back(std::move(node)); }

template <class Hook>
void Scene::ForEachShownComponent(Hook hook)
{
    shownComponents_.clear();
    CollectShown(root_);
    // The list is a snapshot; a component hidden by an earlier one this pass is skipped.
    std::vector<Component*> snapshot;
    // Taking the buffer out leaves the member free for a nested call; it is swapped back below to
    // reuse its memory.
    snapshot.swap(shownComponents_);
    for (Component* c : snapshot) {
        if (c->node().IsShown()) hook(*c);
    }
    snapshot.swap(shownComponents_);
}

void Scene::CollectShown(Node& node)
{
    if (!node.active_) return;
    for (auto& component : node.components_) shownComponents_.push_back(component.get());
    for (auto& child : node.children_) CollectShown(*child);
}

void Scene::WakeTree(Node& node)
{
    for (std::size_t i = 0; i < node.components_.size(); ++i) Wake(*node.components_[i]);
    for (std::size_t i = 0; i < node.children_.size(); ++i) WakeTree(*node.children_[i]);
}

void Scene::Wake(Component& component)
{
    if (component.awoken_) return;
    // Set first, so Awake runs once even if the component is reached again meanwhile.
    component.awoken_ = true;
    Dispatch("Awake", [&] { component.Awake(); });
}

void Scene::LayoutTree(Node& node, const Rect& parentRect)
{
    if (!node.active_) return;
    Node* parent = node.parent_;
    auto* group = parent ? parent->Get<ChildLayout>() : nullptr;
    // Under a ChildLayout the parent's Arrange has just run, so the child's worldRect_ is left as
    // it is.
    if (!group) node.worldRect_ = node.rect.Resolve(parentRect);
    if (auto* own = node.Get<ChildLayout>()) own->Arrange(node);
    for (auto& child : node.children_) LayoutTree(*child, node.worldRect_);
}

}  // namespace engine
