/*
 * Builds the category menu: background, corner keys, wallet, title, a grid of category tiles and a
 * bottom row of four more. The LevelScreen component is added before the controls, because every
 * tap handler here holds a reference to it and calls one of its OnClick methods. Both kinds of
 * tile start from Card, and the grid is filled from LevelScreen's own category count.
 */
#include "scene/level_screen_layout.h"

#include <string>

#include "data/database.h"
#include "game/back_control.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/text.h"
#include "scene/layout_parts.h"
#include "scene/style.h"
#include "scene/wallet_bar.h"
#include "screens/level_screen.h"

namespace {

// A white card that is a button: the category tiles and the bottom row.
engine::Node& Card(engine::Node& parent, const std::string& name)
{
    engine::Node& node = Style::Panel(parent, name);
    node.Add<ui::Button>();
    return node;
}

// A long word shrinks to as little as 60% of `size`; a label of size 40 could go down to 24.
engine::Node& CardLabel(engine::Node& card, const std::string& text, float size)
{
    engine::Node& label = Style::Label(card, "Name", text, size, Style::kTextDark);
    label.rect.StretchWidth(1, -8, 60, 10, 10);
    label.Require<ui::Text>().minFontSize = size * 0.6f;
    return label;
}

// Every tile names its category in the one size that fits the longest name on two lines; the
// picture takes the height the row leaves.
void CategoryTile(engine::Node& grid, LevelScreen& screen, int number)
{
    constexpr float nameSize = 30;
    engine::Node& tile = Card(grid, std::to_string(number));
    // The picture is looked up and dereferenced at once, so `number` must be a category the
    // database knows. The bottom inset of 86 clears the name strip, which is 80 high and raised by
    // 6.
    Style::Picture(tile, "Picture", Database::CategoryOf(number)->tile).rect.Stretch(40, 12, 40, 86);
    engine::Node& name = Style::Label(tile, "Name", LevelScreen::DisplayName(number), nameSize, Style::kTextDark);
    name.rect.StretchWidth(1, -6, 80, 8, 8);
    // Categories count from 1 but the handler takes an index from 0, so tile 1 reports 0. The
    // index is captured by value because it is gone when this function returns.
    const int index = number - 1;
    tile.Require<ui::Button>().AddListener([&screen, index] { screen.OnClick_CategoryItem(index); });
}

// A tile of the bottom row (icon above, word below), the `slot`-th from the left.
ui::Button& SideTile(engine::Node& screen, int slot, const char* name, const char* icon, const char* word)
{
    constexpr float width = 230;
    constexpr float gap = 30;
    // Centres the four tiles. On a reference width of 1080 this is (1080 - 920 - 90) / 2 = 35, so
    // slot 3 starts at 815 and ends at 1045, again 35 from the edge.
    constexpr float left = (engine::Scene::kReferenceWidth - 4 * width - 3 * gap) / 2;
    engine::Node& tile = Card(screen, name);
    tile.rect.Place({0, 1}, {left + slot * (width + gap), -20}, {width, 210});
    Style::Picture(tile, "Icon", icon).rect.Place({0.5f, 0}, {0, 16}, {120, 120});
    CardLabel(tile, word, Style::kSmallSize);
    return tile.Require<ui::Button>();
}

}  // namespace

void LevelScreenLayout::Build(engine::Node& screen)
{
    Style::ScreenBackground(screen, Backdrop::Menu);
    auto& level = screen.Add<LevelScreen>();

    ui::Button& back = LayoutParts::IconKey(screen, "Back", "ui/back.png", {0, 0}, {24, 30});
    back.AddListener([&level] { level.OnClick_Back(); });
    screen.Add<BackControl>(back.node());
    LayoutParts::IconKey(screen, "Setting", "ui/settings.png", {1, 0}, {-24, 30}).AddListener([&level] {
        level.OnClick_Setting();
    });

    WalletBar wallet = WalletBar::Build(screen, 180, 180);
    level.coinText = wallet.coinText;
    level.lifeText = wallet.lifeText;
    level.dollerText = wallet.dollerText;
    level.doller = wallet.doller;

    Style::Label(screen, "Title", "Choose a category", Style::kHeadingSize).rect.StretchWidth(0, 195, 90);

    engine::Node& grid = screen.AddChild("Categories");
    // The bottom inset of 250 keeps the grid clear of the side tiles, which reach 230 up: 210 of
    // height and a 20 margin.
    grid.rect.Stretch(30, 300, 30, 250);
    auto& cells = grid.Add<ui::GridLayoutGroup>();
    cells.columns = 3;
    cells.cellSize = {310, 250};
    cells.cellSpacing = {30, 20};
    cells.shrinkRowsToFit = true;
    for (int number = 1; number <= LevelScreen::CategoryCount(); ++number) CategoryTile(grid, level, number);

    SideTile(screen, 0, "Shop", "ui/shop.png", "Shop").AddListener([&level] { level.OnClick_Shop(); });
    SideTile(screen, 1, "Scratch", "ui/scratch_card.png", "Scratch").AddListener([&level] { level.OnClick_Scratch(); });
    SideTile(screen, 2, "Chest", "ui/chest_golden_closed.png", "Chests").AddListener([&level] {
        level.OnClick_Chest();
    });
    SideTile(screen, 3, "Achieve", "ui/achievements.png", "Medals").AddListener([&level] { level.OnClick_Achieve(); });
}
