/*
 * Builds the out-of-lives dialog: a scrim with one card that holds two offers, a hidden timer row
 * and a close key. The offers call the EnergyScreen component, which also receives the title, info
 * line and timer so it can change them. Closing is handled here by hiding the screen node.
 */
#include "scene/energy_screen_layout.h"

#include "economy/energy_screen.h"
#include "game/back_control.h"
#include "game/sound_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scene/layout_parts.h"
#include "scene/style.h"

namespace {

// Returns the button's node without a listener; the caller adds it. The y value counts down from
// the card's top.
engine::Node& Offer(engine::Node& card, const char* name, const char* label, ButtonKind kind, float y)
{
    engine::Node& button = Style::Button(card, name, label, kind);
    button.rect.Place({0.5f, 0}, {0, y}, {760, Style::kButtonHeight});
    // One line, shrunk to fit, reads better than a caption broken in two.
    button.At("Label").Require<ui::Text>().wrap = false;
    return button;
}

}  // namespace

void EnergyScreenLayout::Build(engine::Node& screen)
{
    Style::Scrim(screen);
    auto& energy = screen.Add<EnergyScreen>();

    engine::Node& card = Style::Panel(screen, "Card");
    card.rect.Place({0.5f, 0.5f}, {0, 0}, {880, 1120});
    Style::Picture(card, "Heart", "ui/life_256.png").rect.Place({0.5f, 0}, {0, 60}, {220, 220});
    engine::Node& title = Style::Label(card, "Title", "Out of lives", Style::kTitleSize * 0.8f, Style::kTextDark);
    title.rect.Place({0.5f, 0}, {0, 300}, {800, 120});
    energy.titleText = &title.Require<ui::Text>();
    engine::Node& info = Style::Label(card, "Info", "Get lives to play on", Style::kBodySize, Style::kTextMuted, false);
    info.rect.Place({0.5f, 0}, {0, 430}, {800, 70});
    energy.infoText = &info.Require<ui::Text>();

    // The amounts in both offers are plain caption text, so they must be kept in step with what
    // the click handlers do.
    engine::Node& coin = Offer(card, "Coin", "5 LIVES FOR 20 COINS", ButtonKind::Primary, 580);
    coin.Require<ui::Button>().AddListener([&energy] { energy.OnClick_Coin(); });
    engine::Node& ads = Offer(card, "Ads", "2 LIVES FOR A VIDEO", ButtonKind::Secondary, 790);
    ads.Require<ui::Button>().AddListener([&energy] { energy.OnClick_Ads(); });

    // "Timer": the label first, then the hourglass beside it.
    engine::Node& timer = card.AddChild("Timer");
    // The Ads key starts at 790, so kButtonHeight can be at most 180 before that key runs into
    // this row.
    timer.rect.Place({0.5f, 0}, {0, 970}, {400, 80});
    Style::Label(timer, "Text", "", Style::kBodySize, Style::kTextDark).rect.Stretch(90, 0, 0, 0);
    Style::Picture(timer, "Icon", "ui/hourglass.png").rect.Place({0, 0.5f}, {40, 0}, {70, 70});
    timer.Hide();
    // The component gets the whole row, so label and hourglass appear and vanish together.
    energy.timer = &timer;

    // Nothing in the screen closes it; this key does.
    ui::Button& close = LayoutParts::CloseKey(card, 30);
    // Captures the screen node itself, so hiding it removes the scrim along with the card.
    close.AddListener([&screen] {
        SoundManager::Play_ButtonClick();
        screen.Hide();
    });
    screen.Add<BackControl>(close.node());
}
