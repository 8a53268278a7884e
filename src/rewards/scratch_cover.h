#pragma once

#include "platform/engine/behaviour.h"

// A part of the scratch card's foil: one trigger shape over a grid of small squares. A brush
// stamp landing on it wipes off the squares it touches, so the foil disappears where the
// finger went; each time the foil is shown (a new card) every square is back in place.
class ScratchCover : public engine::Behaviour {
public:
    void OnShown() override;
    void OnTriggerEnter2D(engine::Node& other) override;
};
