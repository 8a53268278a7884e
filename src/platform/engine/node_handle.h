#pragma once

#include <memory>

#include "platform/engine/node.h"

namespace engine {

// A node kept past the frame that made it: it knows whether its node still lives, so game code
// never touches a node that was destroyed (and perhaps freed) meanwhile. Empty when made
// from nothing.
class NodeHandle {
public:
    NodeHandle() = default;
    NodeHandle(Node* node) : node_(node), alive_(node ? node->Lifetime() : std::weak_ptr<const int>()) {}
    NodeHandle(Node& node) : NodeHandle(&node) {}

    // The node, or nullptr once it has been destroyed.
    Node* Get() const { return alive_.expired() || node_->IsDestroyed() ? nullptr : node_; }
    explicit operator bool() const { return Get() != nullptr; }
    // Whether this handle refers to `node` (alive or not).
    bool Refers(const Node& node) const { return node_ == &node; }

private:
    Node* node_ = nullptr;
    std::weak_ptr<const int> alive_;
};

}  // namespace engine
