#include "scene/loading_screen_layout.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "startup/loading_screen.h"

namespace {

constexpr engine::Color kAccent = engine::Color::Hex(0xFFD23F);
constexpr engine::Color kTrack = engine::Color::Hex(0x2B2250, 64);
constexpr engine::Color kTextLight = engine::Color::Hex(0xFFFFFF);
constexpr engine::Color kPanel = engine::Color::Hex(0xFFFFFF);
constexpr engine::Color kTextDark = engine::Color::Hex(0x2B2250);

ui::Image& Picture(engine::Node& node, const char* sprite)
{
    auto& image = node.Add<ui::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

ui::Text& Label(engine::Node& node, float fontSize, engine::Color color)
{
    auto& text = node.Add<ui::Text>();
    text.fontSize = fontSize;
    text.bold = true;
    text.color = color;
    return text;
}

ui::Image& Bar(engine::Node& screen)
{
    engine::Node& track = screen.AddChild("Bar");
    track.rect.Place({0.5f, 0.5f}, {0, 420}, {760, 56});
    auto& trackImage = track.Add<ui::Image>();
    trackImage.color = kTrack;
    trackImage.cornerRadius = 28;

    engine::Node& fill = track.AddChild("Fill");
    fill.rect.Stretch(6, 6, 6, 6);
    auto& image = fill.Add<ui::Image>();
    image.color = kAccent;
    image.cornerRadius = 22;
    image.fillMethod = ui::FillMethod::Horizontal;
    image.fillAmount = 0;
    return image;
}

void NoConnection(engine::Node& screen)
{
    engine::Node& indicator = screen.AddChild("NoConnection");
    indicator.rect.Place({0.5f, 1}, {0, -160}, {760, 120});
    auto& panel = indicator.Add<ui::Image>();
    panel.color = kPanel;
    panel.cornerRadius = 24;
    panel.shadow = 6;

    engine::Node& icon = indicator.AddChild("Icon");
    icon.rect.Place({0, 0.5f}, {24, 0}, {88, 88});
    Picture(icon, "ui/no_connection.png");

    engine::Node& message = indicator.AddChild("Message");
    message.rect.Stretch(130, 0, 24, 0);
    Label(message, 40, kTextDark).text = "No internet connection";
    indicator.Hide();
}

} // namespace

void LoadingScreenLayout::Build(engine::Node& screen)
{
    Picture(screen, "ui/backgrounds/menu.png").preserveAspect = false;

    engine::Node& title = screen.AddChild("Title");
    title.rect.Place({0.5f, 0.5f}, {0, -420}, {960, 360});  // where the main screen has it
    Picture(title, "ui/title.png");

    auto& loading = screen.Add<LoadingScreen>();
    loading.loading = &Bar(screen);

    engine::Node& percentage = screen.AddChild("Percentage");
    percentage.rect.Place({0.5f, 0.5f}, {0, 520}, {400, 90});
    loading.percentage = &Label(percentage, 64, kTextLight);
    loading.percentage->text = "0";

    engine::Node& hint = screen.AddChild("Loading");
    hint.rect.Place({0.5f, 0.5f}, {0, 330}, {760, 70});
    Label(hint, 44, kTextLight).text = "Loading...";

    NoConnection(screen);
}
