/*
 * Finds overlapping trigger areas and reports each pair once, when it starts to touch. A step
 * collects the areas anew, compares every pair, and sets the result against the previous step's
 * touching_. A pair that parts drops out of the set, so it is reported again at its next overlap.
 */
#include "platform/engine/physics_2d.h"

#include "platform/engine/dispatch.h"
#include "platform/engine/node.h"
#include "platform/engine/trigger_area.h"

namespace engine {
namespace {

void Enter(Node& node, Node& other)
{
    // Indexing with a fresh size check lets a handler add components to the node, which would
    // invalidate an iterator.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        Dispatch("OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
    }
}

}  // namespace

void Physics2D::Step(Node& root)
{
    colliders_.clear();
    Collect(root);
    // No pair is possible, and clearing the set makes a later overlap count as new.
    if (colliders_.size() < 2) {
        touching_.clear();
        return;
    }
    std::set<std::pair<const TriggerArea*, const TriggerArea*>> now;
    std::vector<std::pair<TriggerArea*, TriggerArea*>> entered;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders_.size(); ++j) {
            TriggerArea* a = colliders_[i];
            TriggerArea* b = colliders_[j];
            if (&a->node() == &b->node() || !a->Touches(*b)) continue;
            std::pair<const TriggerArea*, const TriggerArea*> key{a, b};
            now.insert(key);
            if (!touching_.contains(key)) entered.emplace_back(a, b);
        }
    }
    // Stored before the handlers run, so the set describes the overlaps as measured, whatever the
    // handlers change.
    touching_ = std::move(now);
    // Enter handlers may destroy nodes; they are freed only at the end of the frame.
    for (auto& [a, b] : entered) {
        Enter(a->node(), b->node());
        Enter(b->node(), a->node());
    }
}

void Physics2D::Collect(Node& node)
{
    // Returning here skips the whole subtree, so areas under a hidden parent do not take part.
    if (!node.ActiveSelf()) return;
    for (const auto& component : node.Components()) {
        if (auto* collider = dynamic_cast<TriggerArea*>(component.get())) colliders_.push_back(collider);
    }
    for (const auto& child : node.Children()) Collect(*child);
}

}  // namespace engine
