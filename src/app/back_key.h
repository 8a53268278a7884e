#pragma once

#include "platform/engine/scene.h"

namespace app {

// The desktop's Escape key: the back (or else the close) button of the topmost shown screen
// that has one, wherever it sits in the screen, pressed as a player would press it.
class BackKey {
public:
    static void Press(engine::Scene& scene);
};

} // namespace app
