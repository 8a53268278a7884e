#pragma once

namespace services {

// The modifier keys held with the last key pressed, as far as the game tells them apart.
struct KeyModifiers {
    bool ctrl = false;
};

}  // namespace services
