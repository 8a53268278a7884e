/*
 * Builds the title screen with its play and settings keys, whose handlers call the MainScreen
 * component and so need it added first.
 */
#include "scene/main_screen_layout.h"

#include "platform/ui/button.h"
#include "scene/style.h"
#include "startup/main_screen.h"

void MainScreenLayout::Build(engine::Node& screen)
{
    Style::ScreenBackground(screen, Backdrop::Menu);
    auto& main = screen.Add<MainScreen>();

    // Keep this placement equal to the loading screen's title, or the title jumps when one screen
    // replaces the other.
    Style::Picture(screen, "Title", "ui/title.png").rect.Place({0.5f, 0.5f}, {0, -420}, {960, 360});

    engine::Node& start = Style::Button(screen, "Start", "PLAY", ButtonKind::Primary);
    start.rect.Place({0.5f, 0.5f}, {0, 180}, {600, 180});
    start.Require<ui::Button>().AddListener([&main] { main.OnClick_Start(); });

    engine::Node& setting = Style::Button(screen, "Setting", "ui/settings.png", ButtonKind::Icon);
    setting.rect.Place({0.5f, 0.5f}, {0, 440}, {Style::kIconButtonSize, Style::kIconButtonSize});
    setting.Require<ui::Button>().AddListener([&main] { main.OnClick_Setting(); });
}
