/*
 * Turns SDL events into one pointer gesture at a time plus keyboard editing. Handle converts
 * positions to reference coordinates and passes them to Press, Move and Release, which share held_
 * and dragging_; text and keys go to the field Focused returns. The pressed button and focused
 * field are raw pointers, each paired with a weak lifetime token that must be tested before the
 * pointer is followed.
 */
#include "platform/sdl/sdl_input.h"

#include <cmath>

#include "platform/engine/dispatch.h"
#include "platform/engine/node.h"
#include "platform/engine/pointer.h"
#include "platform/engine/scene.h"
#include "platform/sdl/letterbox.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace sdl {
namespace {

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Args is deduced from both the action and the arguments, so their types must match exactly; that
// is why Key builds a std::string first.
template <class... Args>
void Raise(const char* where, const engine::Action<Args...>& action, Args... args)
{
    engine::Dispatch(where, [&] { action.Raise(args...); });
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event, engine::Scene& scene, const Letterbox& fit, engine::Vec2 pixelsPerPoint)
{
    auto fromMouse = [&](int x, int y) {
        return fit.ToReference({static_cast<float>(x) * pixelsPerPoint.x, static_cast<float>(y) * pixelsPerPoint.y});
    };
    // SDL gives finger positions as fractions of the window. The full output size is the viewport
    // plus equal bars on both sides: with x 100 and width 800 it is 1000, so 0.5 becomes 500.
    auto fromFinger = [&](float x, float y) {
        engine::Rect view = fit.Viewport();
        return fit.ToReference({x * (view.width + 2 * view.x), y * (view.height + 2 * view.y)});
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event under this id; the finger events already
        // cover it, and handling both would double the input.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Press(scene, fromMouse(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) Move(fromMouse(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            Release(scene, fromMouse(event.button.x, event.button.y));
        }
        break;
    case SDL_FINGERDOWN: Press(scene, fromFinger(event.tfinger.x, event.tfinger.y)); break;
    case SDL_FINGERMOTION: Move(fromFinger(event.tfinger.x, event.tfinger.y)); break;
    case SDL_FINGERUP: Release(scene, fromFinger(event.tfinger.x, event.tfinger.y)); break;
    case SDL_TEXTINPUT:
        if (ui::InputField* field = Focused(); field && field->interactable) field->Type(event.text.text);
        break;
    case SDL_KEYDOWN: Key(event.key); break;
    default: break;
    }
}

void SdlInput::Press(engine::Scene& scene, engine::Vec2 at)
{
    if (held_) return;  // a second finger or button while one is down
    held_ = true;
    dragging_ = false;
    pressedAt_ = at;
    engine::Pointer::Press(at);
    ui::Button* button = ui::EventSystem::ButtonAt(scene, at);
    // The button is only marked here; Release decides whether it is clicked.
    if (button && button->interactable && button->node().IsShown()) {
        pressed_ = button;
        pressedAlive_ = button->node().Lifetime();
        button->pressed = true;
    }
    ui::InputField* field = ui::EventSystem::InputFieldAt(scene, at);
    // A press anywhere but on a shown, enabled field passes null and so ends typing.
    Focus(field && field->interactable && field->node().IsShown() ? field : nullptr);
    Raise("pointer down", onPointerDown, at);
}

void SdlInput::Move(engine::Vec2 at)
{
    engine::Pointer::MoveTo(at);
    if (!held_) return;
    // From (0, 0), a move to (6, 8) is 10 away and still a tap, while (9, 12) is 15 away and
    // starts a drag. Once started, the drag lasts until release even if the pointer comes back.
    if (!dragging_ && Distance(at, pressedAt_) >= kDragThreshold) {
        dragging_ = true;
        Raise("begin drag", onBeginDrag, at);
    }
    if (dragging_) Raise("drag", onDrag, at);
}

void SdlInput::Release(engine::Scene& scene, engine::Vec2 at)
{
    // The first release ends the gesture, and a later one from a second finger finds held_ false
    // and is ignored.
    if (!held_) return;
    held_ = false;
    engine::Pointer::Release(at);
    ui::Button* button = PressedButton();
    // Cleared before Click, so code run by the click finds no button held. The click depends on
    // where the release lands, not on whether a drag took place.
    pressed_ = nullptr;
    if (button) {
        button->pressed = false;
        bool sameButton = ui::EventSystem::ButtonAt(scene, at) == button;
        if (sameButton && button->interactable && button->node().IsShown()) button->Click();
    }
    if (dragging_) Raise("end drag", onEndDrag, at);
    dragging_ = false;
    Raise("pointer up", onPointerUp, at);
}

void SdlInput::Key(const SDL_KeyboardEvent& key)
{
    SDL_Keycode code = key.keysym.sym;
    ui::InputField* field = Focused();
    if (code == SDLK_BACKSPACE && field) {
        field->Backspace();
    } else if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && field) {
        Unfocus();
    } else if (code == SDLK_ESCAPE && !key.repeat) {
        Unfocus();
        Raise("back", onBack);
    }
    // Stored before onKey is raised, so its handlers can read the matching Modifiers.
    modifiers_.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    Raise("key", onKey, std::string(SDL_GetKeyName(code)));
}

ui::Button* SdlInput::PressedButton() const { return pressedAlive_.expired() ? nullptr : pressed_; }

ui::InputField* SdlInput::Focused() const
{
    // The lifetime test comes first because focused_ may point to a destroyed field.
    if (focusedAlive_.expired() || !focused_ || !focused_->node().IsShown()) return nullptr;
    return focused_;
}

void SdlInput::Focus(ui::InputField* field)
{
    // Pressing the field already being edited leaves its edit running.
    if (field == Focused() && field) return;
    Unfocus();
    if (!field) return;
    focused_ = field;
    focusedAlive_ = field->node().Lifetime();
    field->focused = true;
    SDL_StartTextInput();
}

void SdlInput::Unfocus()
{
    // Only the lifetime is tested, not visibility as in Focused, so a field that has been hidden
    // still gets its EndEdit. The focus is forgotten before that call, so code it runs sees no
    // focused field.
    ui::InputField* field = focusedAlive_.expired() ? nullptr : focused_;
    focused_ = nullptr;
    focusedAlive_.reset();
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    if (field && field->focused) field->EndEdit();
}

}  // namespace sdl
