/*
 * Builds the start-up screen: title, "Loading..." caption, progress bar, percentage and a hidden
 * connection notice. The LoadingScreen component receives pointers to the bar's fill image and to
 * the percentage text, both starting at zero.
 */
#include "scene/loading_screen_layout.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/style.h"
#include "startup/loading_screen.h"

namespace {

void NoConnection(engine::Node& screen)
{
    engine::Node& indicator = Style::Panel(screen, "NoConnection");
    indicator.rect.Place({0.5f, 1}, {0, -160}, {760, 120});
    Style::Picture(indicator, "Icon", "ui/no_connection.png").rect.Place({0, 0.5f}, {24, 0}, {88, 88});
    // The left inset of 130 clears the icon, which ends at 24 + 88 = 112.
    Style::Label(indicator, "Message", "No internet connection", Style::kBodySize, Style::kTextDark)
        .rect.Stretch(130, 0, 24, 0);
    indicator.Hide();
}

}  // namespace

void LoadingScreenLayout::Build(engine::Node& screen)
{
    Style::ScreenBackground(screen, Backdrop::Menu);
    // Where the main screen has it, so the title stays put at the hand-over.
    Style::Picture(screen, "Title", "ui/title.png").rect.Place({0.5f, 0.5f}, {0, -420}, {960, 360});
    Style::Label(screen, "Loading", "Loading...", Style::kBodySize).rect.Place({0.5f, 0.5f}, {0, 330}, {760, 70});

    auto& loading = screen.Add<LoadingScreen>();
    engine::Node& bar = Style::ProgressBar(screen, "Bar", 0, Style::kAccent);
    bar.rect.Place({0.5f, 0.5f}, {0, 420}, {760, 56});
    // The bar's moving part is its "Fill" child, found by name, so this path must match the node
    // that Style::ProgressBar makes.
    loading.loading = &bar.At("Fill").Require<ui::Image>();

    engine::Node& percentage = Style::Label(screen, "Percentage", "0", Style::kHeadingSize);
    percentage.rect.Place({0.5f, 0.5f}, {0, 520}, {400, 90});
    loading.percentage = &percentage.Require<ui::Text>();

    NoConnection(screen);
}
