#pragma once

#include "platform/engine/component.h"

// One small square of the scratch card's foil: a brush stamp that touches it wipes it off,
// so the foil disappears where the finger went.
class ScratchCoverCell : public engine::Cloneable<ScratchCoverCell> {
public:
    void OnTriggerEnter2D(engine::Node& other) override;
};
