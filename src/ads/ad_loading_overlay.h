#pragma once

#include <functional>

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"

// The overlay every ad service puts up for two seconds while an advertisement is asked for.
// A missing service or overlay is written to the error log and the request goes on.
class AdLoadingOverlay {
public:
    static constexpr float kSeconds = 2.0f;

    // Shows `overlay`, then starts the routine `close` makes on `owner`.
    static void Running(engine::Behaviour* owner, engine::Node* overlay, const std::function<engine::Routine()>& close);
    // Waits the two seconds, then runs `done`.
    static engine::Routine Close(std::function<void()> done);
    static void Done(engine::Behaviour* owner, engine::Node* overlay);
};
