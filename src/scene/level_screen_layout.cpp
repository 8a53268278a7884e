#include "scene/level_screen_layout.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/engine/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/wallet_bar.h"
#include "screens/level_screen.h"

namespace {

constexpr engine::Color kSecondary = engine::Color::Hex(0x3D7BFF);
constexpr engine::Color kPanel = engine::Color::Hex(0xFFFFFF);
constexpr engine::Color kTextDark = engine::Color::Hex(0x2B2250);
constexpr engine::Color kTextLight = engine::Color::Hex(0xFFFFFF);

ui::Image& Picture(engine::Node& node, const std::string& sprite)
{
    auto& image = node.Add<ui::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

ui::Text& Label(engine::Node& node, const std::string& value, float fontSize, engine::Color color)
{
    auto& text = node.Add<ui::Text>();
    text.text = value;
    text.fontSize = fontSize;
    text.minFontSize = fontSize * 0.6f;
    text.bold = true;
    text.color = color;
    return text;
}

// A round icon key, as in the top bar.
ui::Button& IconButton(engine::Node& parent, const char* name, const char* icon)
{
    engine::Node& node = parent.AddChild(name);
    auto& face = node.Add<ui::Image>();
    face.color = kSecondary;
    face.cornerRadius = 36;
    face.shadow = 8;
    engine::Node& picture = node.AddChild("Icon");
    picture.rect.Stretch(18, 18, 18, 18);
    Picture(picture, icon);
    return node.Add<ui::Button>();
}

void CategoryButton(engine::Node& grid, LevelScreen& screen, int number)
{
    engine::Node& node = grid.AddChild(std::to_string(number));
    auto& face = node.Add<ui::Image>();
    face.color = kPanel;
    face.cornerRadius = 40;
    face.shadow = 10;

    engine::Node& picture = node.AddChild("Picture");
    picture.rect.Place({0.5f, 0}, {0, 14}, {180, 180});
    Picture(picture, "ui/SubLevelScreen/" + std::to_string(number) + ".png");

    engine::Node& name = node.AddChild("Name");
    name.rect.StretchWidth(1, -8, 60, 10, 10);
    Label(name, LevelScreen::DisplayName(number), 32, kTextDark);

    const int index = number - 1;
    node.Add<ui::Button>().AddListener([&screen, index] { screen.OnClick_CategoryItem(index); });
}

// A labelled tile of the bottom row (icon above, word below), the `slot`-th from the left.
ui::Button& SideButton(engine::Node& screen, int slot, const char* name, const char* icon, const char* word)
{
    constexpr float width = 230;
    constexpr float gap = 30;
    constexpr float left = (engine::Scene::kReferenceWidth - 4 * width - 3 * gap) / 2;
    engine::Node& node = screen.AddChild(name);
    node.rect.Place({0, 1}, {left + slot * (width + gap), -50}, {width, 200});
    auto& face = node.Add<ui::Image>();
    face.color = kPanel;
    face.cornerRadius = 40;
    face.shadow = 10;
    engine::Node& picture = node.AddChild("Icon");
    picture.rect.Place({0.5f, 0}, {0, 16}, {120, 120});
    Picture(picture, icon);
    engine::Node& label = node.AddChild("Label");
    label.rect.StretchWidth(1, -10, 56, 8, 8);
    Label(label, word, 34, kTextDark);
    return node.Add<ui::Button>();
}

void BottomRow(engine::Node& screen, LevelScreen& level)
{
    SideButton(screen, 0, "Shop", "ui/shop.png", "Shop").AddListener([&level] { level.OnClick_Shop(); });
    SideButton(screen, 1, "Scratch", "ui/scratch_card.png", "Scratch").AddListener([&level] {
        level.OnClick_Scratch();
    });
    SideButton(screen, 2, "Chest", "ui/chest_golden_closed.png", "Chests").AddListener([&level] {
        level.OnClick_Chest();
    });
    SideButton(screen, 3, "Achieve", "ui/achievements.png", "Medals").AddListener([&level] {
        level.OnClick_Achieve();
    });
}

} // namespace

void LevelScreenLayout::Build(engine::Node& screen)
{
    Picture(screen, "ui/backgrounds/menu.png").preserveAspect = false;
    auto& level = screen.Add<LevelScreen>();

    auto& back = IconButton(screen, "Back", "ui/back.png");
    back.node().rect.Place({0, 0}, {30, 40}, {120, 120});
    back.AddListener([&level] { level.OnClick_Back(); });

    auto& setting = IconButton(screen, "Setting", "ui/settings.png");
    setting.node().rect.Place({1, 0}, {-30, 40}, {120, 120});
    setting.AddListener([&level] { level.OnClick_Setting(); });

    WalletBar wallet = WalletBar::Build(screen, 170, 170);
    level.coinText = wallet.coinText;
    level.lifeText = wallet.lifeText;
    level.dollerText = wallet.dollerText;
    level.doller = wallet.doller;

    engine::Node& title = screen.AddChild("Title");
    title.rect.StretchWidth(0, 190, 90);
    Label(title, "Choose a category", 60, kTextLight);

    engine::Node& grid = screen.AddChild("Categories");
    grid.rect.Stretch(30, 300, 30, 280);
    auto& cells = grid.Add<ui::GridLayoutGroup>();
    cells.columns = 3;
    cells.cellSize = {310, 250};
    cells.cellSpacing = {30, 22};
    for (int number = 1; number <= LevelScreen::CategoryCount; ++number) CategoryButton(grid, level, number);

    BottomRow(screen, level);
}
