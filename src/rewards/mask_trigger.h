#pragma once

#include "platform/engine/component.h"

// On a brush stamp of the scratch card: switches off every check point the stamp touches.
class MaskTrigger : public engine::Cloneable<MaskTrigger> {
public:
    // The container whose children are the check points.
    static constexpr const char* CheckPointContainer = "MaskHead";

    void OnTriggerEnter2D(engine::Node& other) override;
};
