#include "scene/main_screen_layout.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "startup/main_screen.h"

namespace {

constexpr engine::Color kPrimary = engine::Color::Hex(0xFF9F1C);
constexpr engine::Color kSecondary = engine::Color::Hex(0x3D7BFF);
constexpr engine::Color kTextLight = engine::Color::Hex(0xFFFFFF);

ui::Image& Picture(engine::Node& node, const char* sprite)
{
    auto& image = node.Add<ui::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

ui::Button& LabelledButton(engine::Node& screen, const char* name, const char* label, engine::Color color)
{
    engine::Node& node = screen.AddChild(name);
    auto& face = node.Add<ui::Image>();
    face.color = color;
    face.cornerRadius = 36;
    face.shadow = 10;
    engine::Node& caption = node.AddChild("Label");
    caption.rect.Stretch();
    auto& text = caption.Add<ui::Text>();
    text.text = label;
    text.fontSize = 64;
    text.bold = true;
    text.color = kTextLight;
    return node.Add<ui::Button>();
}

} // namespace

void MainScreenLayout::Build(engine::Node& screen)
{
    Picture(screen, "ui/backgrounds/menu.png").preserveAspect = false;
    auto& main = screen.Add<MainScreen>();

    engine::Node& title = screen.AddChild("Title");
    title.rect.Place({0.5f, 0.5f}, {0, -420}, {960, 360});
    Picture(title, "ui/title.png");

    auto& start = LabelledButton(screen, "Start", "PLAY", kPrimary);
    start.node().rect.Place({0.5f, 0.5f}, {0, 180}, {600, 180});
    start.AddListener([&main] { main.OnClick_Start(); });

    auto& setting = LabelledButton(screen, "Setting", "", kSecondary);
    setting.node().rect.Place({0.5f, 0.5f}, {0, 440}, {160, 160});
    engine::Node& gear = setting.node().AddChild("Icon");
    gear.rect.Stretch(24, 24, 24, 24);
    Picture(gear, "ui/settings.png");
    setting.AddListener([&main] { main.OnClick_Setting(); });
}
