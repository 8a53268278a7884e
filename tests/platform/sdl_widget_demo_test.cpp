/*
 * Builds the widget demo in an offscreen scene and follows its buttons by the toast each one
 * raises. The demo gets the backend's toast service when it is built, so reading the current toast
 * tells which button answered.
 */
#include "game/ui_manager.h"
#include "platform/ui/event_system.h"
#include "scene/widget_demo.h"
#include "sdl_offscreen_fixture.h"

namespace {

class SdlWidgetDemoTest : public SdlOffscreenTest {};

TEST_F(SdlWidgetDemoTest, DrawsEveryPictureItNamesAndItsButtonsAnswer)
{
    WidgetDemo::Build(scene.Root(), std::string(TRIVEXA_SOURCE_DIR) + "/assets", &backend.toast);
    Frame(2);
    // The streamed front() is evaluated only when the check fails, so it never runs on an empty
    // list.
    EXPECT_TRUE(engine::Log::ErrorLines().empty()) << engine::Log::ErrorLines().front();
    EXPECT_EQ(backend.toast.Current(), "Welcome to Trivexa!");

    // An empty string means the tap was accepted; the locked button returns some text instead.
    EXPECT_EQ(ui::EventSystem::TapButton(scene, scene.Root().At("WidgetDemo/Actions/Top/Play")), "");
    EXPECT_EQ(backend.toast.Current(), "Let's play!");
    EXPECT_NE(ui::EventSystem::TapButton(scene, scene.Root().At("WidgetDemo/Actions/Row/Locked")), "");

    // A real click, through the window: the right answer's button in the card.
    engine::Rect mars = scene.Root().At("WidgetDemo/Card/Answers/Mars").WorldRect();
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    // Widget rectangles are in scene units, twice the window's pixels, hence the halving.
    event.button.x = static_cast<int>(mars.Center().x / 2);
    event.button.y = static_cast<int>(mars.Center().y / 2);
    SDL_PushEvent(&event);
    event.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&event);
    Frame();
    EXPECT_EQ(backend.toast.Current(), "You chose Mars");

    // Escape presses the back key.
    UIManager::Instance->Back();
    EXPECT_EQ(backend.toast.Current(), "Back pressed");
}

}  // namespace
