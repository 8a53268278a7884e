#pragma once

#include "platform/engine/component.h"
#include "platform/engine/node.h"

// Names, on a screen or pop-up, the control that Escape presses while that panel is on top.
// Layouts attach it where they build the control; the screen registry learns it at load.
class BackControl : public engine::Component {
public:
    explicit BackControl(engine::Node& control) : control_(&control) {}

    void Awake() override;

private:
    engine::Node* control_;
};
