/*
 * Creates the styled nodes that the screen layouts share: buttons, cards, labels, pictures,
 * backdrops, input boxes, bars and counters. The larger controls are put together from the smaller
 * helpers, with Label and Picture supplying their children. Most helpers return the new node with
 * a default size or none, and the caller then places it through its rect. Button colours come from
 * one table, LookOf, which SetKind applies both on creation and on a later change of kind.
 */
#include "scene/style.h"

#include "device/full_bleed.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace {

constexpr engine::Color kHairline = engine::Color::Hex(0xDCD5F5);
constexpr engine::Color kTrack = engine::Color::Hex(0x2B2250, 70);

const char* BackdropPicture(Backdrop backdrop)
{
    // There is no default case, so a compiler can warn when a new backdrop is left out; the return
    // below covers values outside the enum.
    switch (backdrop) {
    case Backdrop::Menu: return "ui/backgrounds/menu.png";
    case Backdrop::Play: return "ui/backgrounds/play.png";
    case Backdrop::Reward: return "ui/backgrounds/reward.png";
    }
    return "ui/backgrounds/menu.png";
}

}  // namespace

// Pairs a face colour with a text colour that reads on it, so the two change together.
// AnswerNeutral and Icon share a look here and differ in the outline that SetKind gives.
Style::Look Style::LookOf(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Primary: return {kPrimary, kTextLight};
    case ButtonKind::Secondary: return {kSecondary, kTextLight};
    case ButtonKind::AnswerNeutral: return {kPanel, kTextDark};
    case ButtonKind::AnswerRight: return {kRight, kTextLight};
    case ButtonKind::AnswerWrong: return {kWrong, kTextLight};
    case ButtonKind::Accent: return {kAccent, kTextDark};
    case ButtonKind::Icon: return {kPanel, kTextDark};
    }
    return {kPrimary, kTextLight};
}

engine::Node& Style::Button(engine::Node& parent, const std::string& name, const std::string& label, ButtonKind kind)
{
    engine::Node& node = parent.AddChild(name);
    auto& face = node.Add<ui::Image>();
    face.shadow = kButtonShadow;
    node.Add<ui::Button>();
    if (kind == ButtonKind::Icon) {
        node.rect.sizeDelta = {kIconButtonSize, kIconButtonSize};
        // Half of the side, 150 / 2 = 75, turns the square into a circle.
        face.cornerRadius = kIconButtonSize / 2;
        // For this kind `label` is a sprite path, not words. Insets of 24 leave a 102 square for
        // the icon.
        Picture(node, "Icon", label).rect.Stretch(24, 24, 24, 24);
    } else {
        node.rect.sizeDelta = {640, kButtonHeight};
        face.cornerRadius = kButtonRadius;
        engine::Node& caption = Label(node, "Label", label, kButtonSize);
        caption.rect.Stretch(32, 8, 32, 8);
        // Lets a long caption shrink from 56 down to 30 to fit the button.
        caption.Require<ui::Text>().minFontSize = 30;
    }
    // Comes last because SetKind needs the image and colours the "Label" child if there is one.
    SetKind(node, kind);
    return node;
}

void Style::SetKind(engine::Node& button, ButtonKind kind)
{
    Look look = LookOf(kind);
    auto& face = button.Require<ui::Image>();
    face.color = look.face;
    bool onWhite = kind == ButtonKind::AnswerNeutral;
    // The outline is cleared as well as set, so an answer going from neutral to right or wrong
    // loses its hairline along with the white face.
    face.outline = onWhite ? kHairline : Color{0, 0, 0, 0};
    face.outlineWidth = onWhite ? 4 : 0;
    // Icon buttons have no "Label" child, so a missing caption is simply skipped.
    if (engine::Node* caption = button.Find("Label")) caption->Require<ui::Text>().color = look.text;
}

engine::Node& Style::Panel(engine::Node& parent, const std::string& name, Color color)
{
    engine::Node& node = parent.AddChild(name);
    auto& image = node.Add<ui::Image>();
    image.color = color;
    image.cornerRadius = kPanelRadius;
    image.shadow = kPanelShadow;
    return node;
}

engine::Node& Style::Label(engine::Node& parent, const std::string& name, const std::string& text, float size,
                           Color color, bool bold)
{
    engine::Node& node = parent.AddChild(name);
    // A default box a little taller than the type: size 44 gives a height of 70.4. Callers that
    // set the rect afterwards replace it.
    node.rect.sizeDelta = {900, size * 1.6f};
    auto& label = node.Add<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    return node;
}

engine::Node& Style::Picture(engine::Node& parent, const std::string& name, const std::string& sprite)
{
    engine::Node& node = parent.AddChild(name);
    auto& image = node.Add<ui::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    // Lets a press on an icon reach the button it lies on.
    image.raycastTarget = false;
    return node;
}

void Style::Background(engine::Node& screen, Backdrop backdrop)
{
    auto& image = screen.Add<ui::Image>();
    image.sprite = BackdropPicture(backdrop);
}

engine::Node& Style::ScreenBackground(engine::Node& screen, Backdrop backdrop)
{
    engine::Node& node = screen.AddChild("Backdrop");
    node.rect.Stretch();
    // The image goes on the child, so FullBleed stretches the picture and leaves the screen's own
    // rect alone.
    Background(node, backdrop);
    node.Add<FullBleed>();
    return node;
}

engine::Node& Style::Scrim(engine::Node& parent, const std::string& name)
{
    engine::Node& node = parent.AddChild(name);
    node.rect.Stretch();
    // Unlike in Picture, raycastTarget is not switched off, because this layer has to stop taps.
    node.Add<ui::Image>().color = kScrim;
    node.Add<FullBleed>();
    return node;
}

engine::Node& Style::InputBox(engine::Node& parent, const std::string& name, const std::string& placeholder)
{
    engine::Node& node = parent.AddChild(name);
    node.rect.sizeDelta = {760, 130};
    auto& box = node.Add<ui::Image>();
    box.color = kPanelAlt;
    box.cornerRadius = 32;
    box.outline = kHairline;
    box.outlineWidth = 4;
    node.Add<ui::InputField>().placeholder = placeholder;
    engine::Node& text = Label(node, "Text", "", kBodySize, kTextDark, false);
    text.rect.Stretch(40, 0, 40, 0);
    auto& label = text.Require<ui::Text>();
    label.horizontal = ui::Align::Start;
    // Keeps what is typed on one line inside the fixed-height box.
    label.wrap = false;
    return node;
}

engine::Node& Style::ProgressBar(engine::Node& parent, const std::string& name, float amount, Color fill)
{
    engine::Node& node = parent.AddChild(name);
    node.rect.sizeDelta = {760, 56};
    auto& track = node.Add<ui::Image>();
    track.color = kTrack;
    track.cornerRadius = 28;
    track.raycastTarget = false;
    engine::Node& bar = node.AddChild("Fill");
    // An inset of 6 makes the fill 56 - 12 = 44 high, so its radius of 22 gives round ends just as
    // 28 does for the track.
    bar.rect.Stretch(6, 6, 6, 6);
    auto& image = bar.Add<ui::Image>();
    image.color = fill;
    image.cornerRadius = 22;
    image.fillMethod = ui::FillMethod::Horizontal;
    // The amount is stored as given, with no clamping here.
    image.fillAmount = amount;
    image.raycastTarget = false;
    return node;
}

engine::Node& Style::Counter(engine::Node& parent, const std::string& name, const std::string& icon,
                             const std::string& value)
{
    engine::Node& node = parent.AddChild(name);
    node.rect.sizeDelta = {250, 100};
    auto& pill = node.Add<ui::Image>();
    pill.color = kPanel;
    pill.cornerRadius = 50;
    pill.shadow = 8;
    Picture(node, "Icon", icon).rect.Place({0, 0.5f}, {10, 0}, {84, 84});
    engine::Node& number = Label(node, "Value", value, 48, kTextDark);
    // The icon ends at 10 + 84 = 94, so the number starts at 104. In a pill 250 wide that leaves
    // 126, and longer values shrink towards the minimum size instead of wrapping.
    number.rect.Stretch(104, 0, 20, 0);
    auto& text = number.Require<ui::Text>();
    text.horizontal = ui::Align::Start;
    text.minFontSize = 28;
    text.wrap = false;
    return node;
}
