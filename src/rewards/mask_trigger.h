#pragma once

#include "platform/engine/component.h"

// On a brush stamp of the scratch card: switches off every check point the stamp touches.
class MaskTrigger : public engine::Cloneable<MaskTrigger> {
public:
    // The container whose children are the check points.
    static constexpr const char* CheckPointContainer = "MaskHead";

    void OnTriggerEnter2D(engine::Node& other) override;
    // A stamp never moves, so after the overlap test of the frame it landed in it can touch
    // nothing new: it steps out of the overlap tests, which would otherwise grow with every
    // stamp of the stroke.
    void LateUpdate() override;
};
