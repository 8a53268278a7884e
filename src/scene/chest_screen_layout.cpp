/*
 * Builds the chest screen around one Chest component: back key, wallet, four chest cards and a
 * hidden pop-up for the opened box. The helpers store pointers to what they make in the
 * component's fields, and it works the screen through those. Only the back and close keys get
 * listeners here; the other buttons are just handed over. The component must come first, and the
 * wallet must exist before the coin flight looks up its coin icon.
 */
#include "scene/chest_screen_layout.h"

#include <string>

#include "game/back_control.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/chest.h"
#include "rewards/coin_animation.h"
#include "scene/layout_parts.h"
#include "scene/style.h"
#include "scene/wallet_bar.h"

namespace {

// The name becomes the card's node name and the title its caption, so a caption can change without
// touching any path.
struct ChestLook {
    const char* name;
    const char* title;
    const char* closedSprite;
};

// ChestGrid picks these by index, so a new order here would bind cards to the wrong Chest fields.
constexpr ChestLook kChests[] = {
    {"Silver", "Silver", "ui/chest_silver_closed.png"},
    {"Billionaire", "Billionaire", "ui/chest_billionaire_closed.png"},
    {"Golden", "Golden", "ui/chest_golden_closed.png"},
    {"Legendary", "Legendary", "ui/chest_legendary_closed.png"},
};

// A chest card: picture, then the price line (always the second child, the price label the
// chest writes), then the chest's name.
ui::Button& ChestCard(engine::Node& grid, const ChestLook& look, bool paid)
{
    engine::Node& card = Style::Panel(grid, look.name);
    auto& button = card.Add<ui::Button>();
    Style::Picture(card, "Picture", look.closedSprite).rect.Place({0.5f, 0}, {0, 30}, {300, 300});

    // A paid card starts with no price because the chest writes it; the other keeps this fixed
    // caption in the smaller size.
    engine::Node& price = Style::Label(card, "Price", paid ? "" : "Watch ad",
                                       paid ? Style::kHeadingSize : Style::kBodySize, Style::kTextDark);
    // On a card 460 wide the paid label runs from 110 to 410, and its coin starts 70 further left,
    // at 40. The shift of 30 thus keeps coin and label together close to the card's middle.
    price.rect.Place({0.5f, 0}, {paid ? 30.0f : 0.0f, 340}, {paid ? 300.0f : 420.0f, 90});
    price.Require<ui::Text>().wrap = false;
    if (paid) Style::Picture(price, "Coin", "ui/coin.png").rect.Place({0, 0.5f}, {-70, 0}, {80, 80});

    engine::Node& name = Style::Label(card, "Name", look.title, Style::kBodySize, Style::kTextMuted);
    name.rect.Place({0.5f, 1}, {0, -24}, {420, 70});
    return button;
}

void ChestGrid(engine::Node& screen, Chest& chest)
{
    engine::Node& grid = screen.AddChild("Chests");
    grid.rect.Stretch(40, 340, 40, 200);
    auto& cells = grid.Add<ui::GridLayoutGroup>();
    // Two columns need 460 + 40 + 460 = 960 units of width, and two rows 560 + 50 + 560 = 1170 of
    // height.
    cells.columns = 2;
    cells.cellSize = {460, 560};
    cells.cellSpacing = {40, 50};
    chest.silverBtn = &ChestCard(grid, kChests[0], false);
    chest.billionareBtn = &ChestCard(grid, kChests[1], true);
    chest.goldenBtn = &ChestCard(grid, kChests[2], true);
    chest.legendaryBtn = &ChestCard(grid, kChests[3], true);
}

void Wallet(engine::Node& screen, Chest& chest)
{
    WalletBar wallet = WalletBar::Build(screen, 170, 170);
    // Lives are not for sale here.
    screen.At("Wallet/Lives").Hide();
    chest.coinText = wallet.coinText;
    chest.dollerText = wallet.dollerText;
    chest.doller = wallet.doller;
}

// One icon per item kind at the same place; the chest shows the one it holds.
void ItemIcons(engine::Node& card, Chest& chest)
{
    engine::Node& items = card.AddChild("Items");
    // The icon's centre is 640 + 90 = 730 below the card's top. On a screen 1920 high the card
    // starts at 370, which gives 1100, the height Build passes to CoinFlight, so move both
    // together.
    items.rect.Place({0.5f, 0}, {0, 640}, {180, 180});
    auto icon = [&items](const char* name, const char* sprite) {
        engine::Node& node = Style::Picture(items, name, sprite);
        // Every icon fills the same box and starts hidden; two shown at once would overlap.
        node.rect.Stretch();
        node.Hide();
        return &node;
    };
    chest.bomb = icon("Bomb", "ui/bomb_256.png");
    chest.hint = icon("Hint", "ui/hint_256.png");
    chest.pass = icon("Pass", "ui/pass_256.png");
    chest.life = icon("Life", "ui/life_256.png");
    chest.coin = icon("Coin", "ui/coin_256.png");
}

void PopUp(engine::Node& screen, Chest& chest)
{
    engine::Node& card = LayoutParts::PopUpCard(screen, "PopUp", {860, 1180});
    // PopUpCard returns the card, but the chest needs its parent, so that showing or hiding it
    // takes the scrim along.
    chest.ChestPopUp = card.Parent();

    // Set before the title is made, since the title's picture is read from this field.
    chest.silverSprite = "ui/star.png";
    engine::Node& title = Style::Picture(card, "Title", chest.silverSprite);
    title.rect.Place({0.5f, 0}, {0, 40}, {120, 120});
    chest.PopUpTitle = &title.Require<ui::Image>();

    engine::Node& box = Style::Picture(card, "Box", "ui/chest_silver_closed.png");
    box.rect.Place({0.5f, 0}, {0, 180}, {440, 440});
    chest.BoxImg = &box.Require<ui::Image>();
    // Each chest has an open picture, but only silver gets a closed one, the same picture the box
    // starts with.
    chest.silverOpenBoxSprite = "ui/chest_silver.png";
    chest.billionareOpenBoxSprite = "ui/chest_billionaire.png";
    chest.goldenOpenBoxSprite = "ui/chest_golden.png";
    chest.legendaryOpenBoxSprite = "ui/chest_legendary.png";
    chest.silverCloseBoxSprite = "ui/chest_silver_closed.png";

    ItemIcons(card, chest);

    engine::Node& line = Style::Label(card, "Description", "", Style::kHeadingSize, Style::kTextDark);
    line.rect.Place({0.5f, 0}, {0, 840}, {780, 100});
    chest.discriptionText = &line;

    engine::Node& watch = Style::Button(card, "WatchAds", "Watch ad", ButtonKind::Primary);
    watch.rect.Place({0.5f, 1}, {0, -50}, {600, Style::kButtonHeight});
    chest.watchAdsBtn = &watch;
    // Claim has the same place and size as WatchAds and is added later, so it would cover that key
    // if both were shown.
    engine::Node& claim = Style::Button(card, "Claim", "Claim", ButtonKind::Accent);
    claim.rect.Place({0.5f, 1}, {0, -50}, {600, Style::kButtonHeight});
    chest.claimBtn = &claim;

    ui::Button& close = LayoutParts::CloseKey(card, 20);
    close.AddListener([&chest] { chest.OnClick_Close(); });
    // The pop-up has its own BackControl tied to its close key, separate from the screen's, which
    // is tied to the back key.
    chest.ChestPopUp->Add<BackControl>(close.node());
    chest.ChestPopUp->Hide();
}

}  // namespace

void ChestScreenLayout::Build(engine::Node& screen)
{
    Style::ScreenBackground(screen, Backdrop::Reward);
    auto& chest = screen.Add<Chest>();

    ui::Button& back = LayoutParts::BackKey(screen, "Back");
    back.AddListener([&chest] { chest.OnClick_Back(); });
    screen.Add<BackControl>(back.node());
    Wallet(screen, chest);

    Style::Label(screen, "Title", "Treasure Chests", Style::kHeadingSize).rect.StretchWidth(0, 200, 100);
    ChestGrid(screen, chest);
    // Added after the grid so that its scrim covers the cards; the coin layer follows, so the
    // coins fly above the pop-up.
    PopUp(screen, chest);
    // Coins fly from the pop-up's item icon to the coin counter.
    chest.coinAnimation = &LayoutParts::CoinFlight(screen, {540, 1100}, &screen.At("Wallet/Coins/Icon")).node();
}
