#pragma once

#include <set>
#include <utility>
#include <vector>

namespace ui {
class Collider2D;
}

namespace engine {

class Node;

// Trigger overlaps between the colliders of shown nodes, once a frame.
class Physics2D {
public:
    void Step(Node& root);

private:
    void Collect(Node& node);

    std::vector<ui::Collider2D*> colliders_;
    std::set<std::pair<const ui::Collider2D*, const ui::Collider2D*>> touching_;
};

} // namespace engine
