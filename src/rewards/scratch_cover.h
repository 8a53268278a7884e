#pragma once

#include "platform/engine/behaviour.h"

// A part of the scratch card's foil, made of ScratchCoverCell squares: each time the foil is
// shown (a new card), every square is back in place.
class ScratchCover : public engine::Behaviour {
public:
    void OnShown() override;
};
