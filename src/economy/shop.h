#pragma once

#include "platform/engine/behaviour.h"

// The shop overlay over the category screen. What it offers is set by the scene; the class
// only closes the overlay, and saves the player record whenever it closes.
class Shop : public engine::Behaviour {
public:
    void OnHidden() override;

    void OnClick_Close();
};
