#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/engine/action.h"
#include "platform/engine/geometry.h"
#include "platform/services/key_modifiers.h"

namespace engine {
class Scene;
}

namespace ui {
class Button;
class InputField;
}  // namespace ui

namespace sdl {

class Letterbox;

// Turns SDL's mouse, touch and keyboard events into the engine's pointer, button clicks
// (press and release on the same shown, enabled button), drags and typing into the focused
// input field. Positions given to the hooks are reference-screen coordinates.
class SdlInput {
public:
    // Moves shorter than this (reference pixels) are part of a tap, not a drag.
    static constexpr float kDragThreshold = 12;

    // Escape: the open screen's back button.
    engine::Action<> onBack;
    // Every key pressed, by SDL's key name ("Space", "A", "Left"), for keyboard play.
    engine::Action<std::string> onKey;
    engine::Action<engine::Vec2> onPointerDown;
    engine::Action<engine::Vec2> onPointerUp;
    engine::Action<engine::Vec2> onBeginDrag;
    engine::Action<engine::Vec2> onDrag;
    engine::Action<engine::Vec2> onEndDrag;

    // `pixelsPerPoint` turns mouse coordinates (window points) into output pixels; they
    // differ on high-DPI screens.
    void Handle(const SDL_Event& event, engine::Scene& scene, const Letterbox& fit,
                engine::Vec2 pixelsPerPoint = {1, 1});

    // The modifiers held with the key onKey last reported.
    services::KeyModifiers Modifiers() const { return modifiers_; }
    ui::InputField* Focused() const;
    // Ends typing into the focused field (when its screen goes, say).
    void Unfocus();

private:
    void Press(engine::Scene& scene, engine::Vec2 at);
    void Move(engine::Vec2 at);
    void Release(engine::Scene& scene, engine::Vec2 at);
    void Key(const SDL_KeyboardEvent& key);
    void Focus(ui::InputField* field);
    ui::Button* PressedButton() const;

    ui::Button* pressed_ = nullptr;
    std::weak_ptr<const int> pressedAlive_;
    ui::InputField* focused_ = nullptr;
    std::weak_ptr<const int> focusedAlive_;
    engine::Vec2 pressedAt_{};
    bool held_ = false;
    bool dragging_ = false;
    services::KeyModifiers modifiers_;
};

}  // namespace sdl
