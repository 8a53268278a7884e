#pragma once

#include "platform/engine/behaviour.h"

// Keeps its node over the whole display whatever rectangle its parent was fitted to, so a
// background or a dimmer runs under notches and bars while the controls keep to the safe area.
class FullBleed : public engine::Behaviour {
public:
    // After the frame's layout, so the parent's rectangle is the one about to be drawn.
    void LateUpdate() override;
    void Fit();
};
