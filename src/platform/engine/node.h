#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/rect_transform.h"

namespace engine {

// A display object: a name, children in order, components, an own visibility switch.
// A node is shown when its own switch and every parent's are on.
class Node {
public:
    explicit Node(std::string name);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Path() const;

    Node* Parent() const { return parent_; }
    Node& AddChild(std::string name);
    Node& AdoptChild(std::unique_ptr<Node> child);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Out of range throws std::out_of_range.
    Node& Child(int index) const;
    int SiblingIndex() const;
    // A path of child names below this node, "a/b/c"; nullptr when there is none.
    Node* Find(std::string_view path) const;
    // Like Find, but a missing node is an error (std::out_of_range naming the path).
    Node& At(std::string_view path) const;

    bool ActiveSelf() const { return active_; }
    bool IsShown() const;
    void SetActive(bool active);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    template <class T, class... Args>
    T& Add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* Get() const
    {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    // Like Get, but a missing component is an error.
    template <class T>
    T& Require() const
    {
        if (T* found = Get<T>()) return *found;
        throw std::out_of_range("node " + Path() + " lacks a required component");
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    RectTransform rect;
    // Where the last layout pass put the node, in reference-screen coordinates.
    Rect WorldRect() const { return worldRect_; }
    void SetWorldRect(Rect r) { worldRect_ = r; }

    // A deep copy of this subtree (components cloned), not yet in any scene tree.
    std::unique_ptr<Node> CloneTree() const;
    // Takes the node out of the tree now; it is freed at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    std::weak_ptr<const int> Lifetime() const { return lifetime_; }

    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void CollectShownChange(bool shownBefore, std::vector<Node*>& changed);
    std::unique_ptr<Node> DetachFromParent();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    Rect worldRect_{};
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

}  // namespace engine
