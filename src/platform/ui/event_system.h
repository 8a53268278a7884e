#pragma once

#include <string>

#include "platform/engine/geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace ui {

class Button;
class InputField;

// Finds what the pointer hits: the topmost shown graphic that catches the pointer, then the
// nearest button (or input field) at or above it. Both backends route taps through here.
class EventSystem {
public:
    static engine::Node* TopmostAt(engine::Scene& scene, engine::Vec2 point);
    static Button* ButtonAt(engine::Scene& scene, engine::Vec2 point);
    static InputField* InputFieldAt(engine::Scene& scene, engine::Vec2 point);

    // Presses a button the way a player would: it must be shown, interactable and not
    // covered by anything drawn above it. Returns why not, or an empty text on success.
    static std::string TapButton(engine::Scene& scene, engine::Node& node);
};

}  // namespace ui
