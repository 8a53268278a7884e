#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

namespace ui {

// A pressable control. Its look comes from the Image on the same node; the backend draws it
// darker while pressed and faded while not interactable.
class Button : public engine::Cloneable<Button> {
public:
    bool interactable = true;
    bool pressed = false;  // held down right now (drawn pressed)

    void AddListener(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
    void RemoveAllListeners() { onClick_.clear(); }
    int ListenerCount() const { return static_cast<int>(onClick_.size()); }

    // A press by the player: every handler, in order, each in its own error boundary.
    void Click();

private:
    std::vector<std::function<void()>> onClick_;
};

}  // namespace ui
