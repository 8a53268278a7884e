/*
 * Builds and changes the display tree. A parent owns its children through unique_ptr, while
 * parent_ is a plain back pointer. Changes are made to the tree first and then reported to the
 * current scene, if there is one: arrivals, attached components, shown or hidden subtrees, and
 * destroyed nodes, whose ownership passes to the scene.
 */
#include "platform/engine/node.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

// The topmost node adds nothing, so with root > a > b the path of b is "a/b" and the root's own is
// empty.
std::string Node::Path() const
{
    if (!parent_) return {};
    std::string above = parent_->Path();
    return above.empty() ? name_ : above + "/" + name_;
}

Node& Node::AddChild(std::string name) { return AdoptChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AdoptChild(std::unique_ptr<Node> child)
{
    child->parent_ = this;
    // The reference is to the heap object, so it stays valid when the pointer moves into the
    // vector and when the vector grows.
    Node& ref = *child;
    children_.push_back(std::move(child));
    if (Scene::HasCurrent()) Scene::Current().Arrived(ref);
    return ref;
}

Node& Node::Child(int index) const
{
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range("child " + std::to_string(index) + " of " + Path() + " does not exist");
    }
    return *children_[static_cast<std::size_t>(index)];
}

int Node::SiblingIndex() const
{
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

// Goes down one name at a time. Empty parts are skipped, so "a//b/" equals "a/b" and an empty path
// gives this node. Among siblings with the same name the first wins, and there is no going back to
// try the next one.
Node* Node::Find(std::string_view path) const
{
    const Node* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        auto it = std::find_if(current->children_.begin(), current->children_.end(),
                               [part](const auto& child) { return child->name_ == part; });
        if (it == current->children_.end()) return nullptr;
        current = it->get();
    }
    return const_cast<Node*>(current);
}

Node& Node::At(std::string_view path) const
{
    if (Node* found = Find(path)) return *found;
    throw std::out_of_range("no node " + std::string(path) + " below " + (Path().empty() ? "the root" : Path()));
}

bool Node::IsShown() const
{
    const Node* current = this;
    while (current) {
        if (!current->active_ || current->destroyed_) return false;
        // The walk must end at the current scene's root, so a node in a detached tree, such as a
        // fresh clone, is not shown even with every switch on.
        if (!current->parent_) return Scene::HasCurrent() && &Scene::Current().Root() == current;
        current = current->parent_;
    }
    return false;
}

void Node::SetActive(bool active)
{
    if (active_ == active) return;
    bool before = IsShown();
    active_ = active;
    // Under a hidden parent the switch flips without any visible effect, so nobody is told.
    if (before == IsShown()) return;
    // The list is complete, parents before children, before the scene hears of it, so later tree
    // changes do not disturb the walk.
    std::vector<Node*> changed;
    CollectShownChange(before, changed);
    if (Scene::HasCurrent()) Scene::Current().ShownChanged(changed, !before);
}

void Node::CollectShownChange(bool shownBefore, std::vector<Node*>& changed)
{
    changed.push_back(this);
    for (const auto& child : children_) {
        // A child whose own switch is off was hidden before and stays hidden.
        if (child->active_) child->CollectShownChange(shownBefore, changed);
    }
}

void Node::Attach(std::unique_ptr<Component> component)
{
    component->node_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (Scene::HasCurrent()) Scene::Current().Attached(ref);
}

// Fills the copy's vectors directly instead of using Attach and AdoptChild, so the scene hears
// nothing until the finished copy is adopted. A component that cannot be cloned throws, and the
// partial copy is freed. The world rect is not copied.
std::unique_ptr<Node> Node::CloneTree() const
{
    auto copy = std::make_unique<Node>(name_);
    copy->active_ = active_;
    copy->rect = rect;
    for (const auto& component : components_) {
        auto cloned = component->Clone();
        cloned->node_ = copy.get();
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : children_) {
        auto childCopy = child->CloneTree();
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

std::unique_ptr<Node> Node::DetachFromParent()
{
    // A node without a parent has no owning pointer here to take over.
    if (!parent_) throw std::logic_error("the scene root cannot be destroyed");
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void Node::Destroy()
{
    if (destroyed_) return;
    // Hiding comes before detaching: IsShown needs the parent chain, and the scene must still see
    // the subtree as shown to report it hidden.
    if (IsShown()) SetActive(false);
    auto self = DetachFromParent();
    destroyed_ = true;
    // Nothing may use this node's members after this line: without a current scene, self frees the
    // node on return.
    if (Scene::HasCurrent()) Scene::Current().Bury(std::move(self));
}

}  // namespace engine
