#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"

// A gentle grow-and-shrink that invites a press. Switched off, the node keeps its own size.
class PulseAnimation : public engine::Cloneable<PulseAnimation, engine::Behaviour> {
public:
    bool enabled = true;
    float amplitude = 0.06f;  // fraction of the size
    float period = 1.2f;      // seconds

    void Start() override;
    void Update() override;

private:
    engine::Vec2 baseSize_{};
};
