/*
 * Builds the settings pop-up: a scrim, a card with a close key and four wide buttons, and a
 * separate full-screen picture for sharing. Build adds the Setting behaviour first, because the
 * button listeners capture it by reference and its fields are filled in as the nodes appear. A
 * press goes from a button's listener straight to the matching OnClick method.
 */
#include "scene/setting_screen_layout.h"

#include "device/setting.h"
#include "game/back_control.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/layout_parts.h"
#include "scene/style.h"

namespace {

constexpr const char* kSoundOn = "ui/sound_on.png";
constexpr const char* kSoundOff = "ui/sound_off.png";

// A wide button with its icon on the left and its word beside it.
engine::Node& RowButton(engine::Node& card, const char* name, const char* label, const char* icon, float y)
{
    engine::Node& button = Style::Button(card, name, label, ButtonKind::Secondary);
    button.rect.Place({0.5f, 0}, {0, y}, {700, Style::kButtonHeight});
    // The icon covers 40 to 150 from the left edge, so starting the word at 180 leaves a gap of
    // 30.
    button.At("Label").rect.Stretch(180, 8, 40, 8);
    button.At("Label").Require<ui::Text>().horizontal = ui::Align::Start;
    Style::Picture(button, "Icon", icon).rect.Place({0, 0.5f}, {40, 0}, {110, 110});
    return button;
}

// What the shared picture shows: the title over the menu backdrop and a line inviting a friend.
void SharePicture(engine::Node& screen, Setting& setting)
{
    engine::Node& picture = screen.AddChild("ShareImage");
    picture.rect.Stretch();
    Style::Background(picture, Backdrop::Menu);
    Style::Picture(picture, "Title", "ui/title.png").rect.Place({0.5f, 0.5f}, {0, -200}, {960, 360});
    Style::Label(picture, "Line", "Play the trivia quiz, win virtual money!", Style::kHeadingSize)
        .rect.StretchWidth(0.5f, 120, 200, 60, 60);
    setting.shareImage = &picture;
    // Starts hidden, since it stretches over the whole screen and would otherwise cover the card.
    picture.Hide();
}

}  // namespace

void SettingScreenLayout::Build(engine::Node& screen)
{
    auto& setting = screen.Add<Setting>();
    setting.soundOn = kSoundOn;
    setting.soundOff = kSoundOff;
    Style::Scrim(screen);

    engine::Node& content = LayoutParts::Content(screen);
    engine::Node& card = Style::Panel(content, "Card");
    card.rect.Place({0.5f, 0.5f}, {0, 0}, {860, 1110});

    Style::Label(card, "Title", "Settings", Style::kHeadingSize, Style::kTextDark)
        .rect.StretchWidth(0, 50, 110, 160, 160);
    ui::Button& close = LayoutParts::CloseKey(card, 24);
    close.AddListener([&setting] { setting.OnClick_Close(); });
    // The back control is given the close key's node, so both ways out share one button.
    screen.Add<BackControl>(close.node());

    // Rows step by 210, the 160 button height plus a gap of 50; the last ends at 1020 on a card
    // 1110 high.
    engine::Node& sound = RowButton(card, "Sound", "Sound", kSoundOn, 230);
    // This points at the icon's image, not at the button's face, so swapping between the two sound
    // sprites leaves the button itself unchanged.
    setting.soundBtn = &sound.At("Icon").Require<ui::Image>();
    sound.Require<ui::Button>().AddListener([&setting] { setting.OnClick_Sound(); });
    RowButton(card, "Share", "Share", "ui/share.png", 440).Require<ui::Button>().AddListener([&setting] {
        setting.OnClick_Share();
    });
    RowButton(card, "RateUs", "Rate us", "ui/star.png", 650).Require<ui::Button>().AddListener([&setting] {
        setting.OnClick_RateUs();
    });
    RowButton(card, "Credits", "Credits", "ui/party.png", 860).Require<ui::Button>().AddListener([&setting] {
        setting.OnClick_Credits();
    });

    SharePicture(screen, setting);
}
