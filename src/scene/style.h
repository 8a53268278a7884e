#pragma once

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/node.h"

namespace ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ui

// The kinds of button every screen draws from.
enum class ButtonKind {
    Primary,        // the screen's main action: orange, white text
    Secondary,      // other actions: blue, white text
    AnswerNeutral,  // a quiz answer not yet chosen: white card, dark text
    AnswerRight,    // the answer marked right
    AnswerWrong,    // the answer marked wrong
    Accent,         // coins, claims, badges: yellow, dark text
    Icon,           // a round white key holding an icon picture
};

enum class Backdrop { Menu, Play, Reward };

// The game's one look: palette, type sizes, corner radii and the helpers that build styled
// nodes. Every screen's layout takes its colours and controls from here.
class Style {
public:
    using Color = engine::Color;

    // Palette (matches the art's).
    static constexpr Color kPrimary = Color::Hex(0xFF9F1C);
    static constexpr Color kPrimaryDark = Color::Hex(0xD97706);
    static constexpr Color kSecondary = Color::Hex(0x3D7BFF);
    static constexpr Color kSecondaryDark = Color::Hex(0x2A56C6);
    static constexpr Color kAccent = Color::Hex(0xFFD23F);
    static constexpr Color kAccentDark = Color::Hex(0xE0A800);
    static constexpr Color kRight = Color::Hex(0x2ECC71);
    static constexpr Color kRightDark = Color::Hex(0x1E9E57);
    static constexpr Color kWrong = Color::Hex(0xFF4D5E);
    static constexpr Color kWrongDark = Color::Hex(0xC9303F);
    static constexpr Color kTextLight = Color::Hex(0xFFFFFF);
    static constexpr Color kTextDark = Color::Hex(0x2B2250);
    static constexpr Color kTextMuted = Color::Hex(0x7A7394);
    static constexpr Color kPanel = Color::Hex(0xFFFFFF);
    static constexpr Color kPanelAlt = Color::Hex(0xF3F0FF);
    static constexpr Color kDisabled = Color::Hex(0xB9B4CC);
    static constexpr Color kBackgroundTop = Color::Hex(0x7B5CFF);
    static constexpr Color kBackgroundBottom = Color::Hex(0x4F8DFF);
    static constexpr Color kScrim = Color::Hex(0x2B2250, 150);  // behind pop-ups

    // Type sizes, reference pixels.
    static constexpr float kTitleSize = 96;
    static constexpr float kHeadingSize = 64;
    static constexpr float kButtonSize = 56;
    static constexpr float kBodySize = 44;
    static constexpr float kSmallSize = 34;

    // Shapes.
    static constexpr float kButtonRadius = 40;
    static constexpr float kPanelRadius = 48;
    static constexpr float kChipRadius = 36;
    static constexpr float kButtonShadow = 12;
    static constexpr float kPanelShadow = 16;
    static constexpr float kButtonHeight = 160;
    static constexpr float kIconButtonSize = 150;

    // A button of the kind with a "Label" child holding its text (an Icon button holds an
    // "Icon" child with `label` as its picture instead). Place it with node.rect afterwards.
    static engine::Node& Button(engine::Node& parent, const std::string& name, const std::string& label,
                                ButtonKind kind);
    // Recolours a button made by Button(): answers turning right or wrong.
    static void SetKind(engine::Node& button, ButtonKind kind);
    // A rounded card with a soft shadow.
    static engine::Node& Panel(engine::Node& parent, const std::string& name, Color color = kPanel);
    // A text label; `size` in reference pixels.
    static engine::Node& Label(engine::Node& parent, const std::string& name, const std::string& text, float size,
                               Color color = kTextLight, bool bold = true);
    // A picture from assets/ui kept to its aspect; it does not catch the pointer.
    static engine::Node& Picture(engine::Node& parent, const std::string& name, const std::string& sprite);
    // The full-screen background picture, as the node's own image.
    static void Background(engine::Node& screen, Backdrop backdrop);
    // A screen's background: a first child "Backdrop" over the whole display, running under
    // the unsafe edges and the banner while the screen's controls keep clear of them.
    static engine::Node& ScreenBackground(engine::Node& screen, Backdrop backdrop);
    // A dimmed layer over the whole display that catches taps behind a pop-up.
    static engine::Node& Scrim(engine::Node& parent, const std::string& name = "Scrim");
    // A rounded input box with a "Text" child that shows the typed text or the placeholder.
    static engine::Node& InputBox(engine::Node& parent, const std::string& name, const std::string& placeholder);
    // A rounded bar with a "Fill" child filled horizontally to `amount` (its image's fillAmount).
    static engine::Node& ProgressBar(engine::Node& parent, const std::string& name, float amount, Color fill = kRight);
    // A white pill with an icon and a bold number: the coin, life and lifeline counters.
    static engine::Node& Counter(engine::Node& parent, const std::string& name, const std::string& icon,
                                 const std::string& value);

private:
    struct Look {
        Color face;
        Color text;
    };
    static Look LookOf(ButtonKind kind);
};
