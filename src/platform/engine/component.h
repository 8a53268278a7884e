#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Node;

// Something attached to a node: UI parts (text, image, button...) and game behaviours.
// The hooks run on the game thread, each inside its own error boundary.
class Component {
public:
    Component() = default;
    // A copy (a template's clone) belongs to no node yet and has not run any hook.
    Component(const Component&) {}
    Component& operator=(const Component&) { return *this; }
    virtual ~Component() = default;

    Node& node() const { return *node_; }

    // Once, when the scene is loaded (or when added to a loaded scene): registration.
    virtual void Awake() {}
    // Once, before the first frame in which the node is shown.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void OnTriggerEnter2D(Node& /*other*/) {}

    // Templates clone their components; parts that cannot be copied say so.
    virtual std::unique_ptr<Component> Clone() const { throw std::logic_error("this component cannot be cloned"); }

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

// Gives a copyable component its Clone().
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
