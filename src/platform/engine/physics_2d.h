#pragma once

#include <set>
#include <utility>
#include <vector>

namespace engine {

class Node;
class TriggerArea;

// Trigger overlaps between the trigger areas of shown nodes, once a frame.
class Physics2D {
public:
    void Step(Node& root);

private:
    void Collect(Node& node);

    std::vector<TriggerArea*> colliders_;
    std::set<std::pair<const TriggerArea*, const TriggerArea*>> touching_;
};

}  // namespace engine
