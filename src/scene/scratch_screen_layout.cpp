/*
 * Builds the scratch card screen. The prizes are laid out first and the foil over them, and a
 * hidden brush serves as the template for the trigger shapes put under the finger. Check points
 * spread over both foil parts are collected under one node, and a painting component gets a
 * picture of the same foil. All these parts are handed to the Scratch component, which is added
 * first. The pop-up and the coin layer come last, so that they lie above the card.
 */
#include "scene/scratch_screen_layout.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "game/back_control.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/circle_collider_2d.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "rewards/coin_animation.h"
#include "rewards/color_fill_manage.h"
#include "rewards/mask_trigger.h"
#include "rewards/scratch.h"
#include "rewards/scratch_cover.h"
#include "scene/layout_parts.h"
#include "scene/style.h"
#include "scene/wallet_bar.h"

namespace {

// Card coordinates, from the card's top-left corner.
constexpr engine::Rect kCard{80, 330, 920, 1060};
// Centred on the card: 330 + 260 + 330 = 920. The upper foil reaches at least 30 beyond it on
// every side.
constexpr engine::Rect kMainPrize{330, 100, 260, 260};
// Fits three columns and two rows exactly: 3 * 240 + 2 * 30 = 780 wide and 2 * 240 + 40 = 520
// high.
constexpr engine::Rect kCells{70, 460, 780, 520};
// The foil reaches a little past what it hides.
constexpr engine::Rect kUpperFoil{172, 70, 576, 320};
constexpr engine::Rect kDownFoil{60, 440, 800, 544};
// The upper part is 18 by 10 squares and the lower one 25 by 17. A size that does not divide
// evenly would leave a strip uncovered, because Foil rounds the counts down.
constexpr float kFoilCell = 32;  // divides both foil parts
constexpr float kBrushRadius = 70;
constexpr engine::Color kFoil = engine::Color::Hex(0xB9B4CC);
constexpr engine::Color kFoilSheen = engine::Color::Hex(0xE4E1EE);

// The order matters: entry 0 is the cross, and entry k from 1 on belongs to kBoxNames[k - 1]. Add
// or move entries in both lists together.
const char* const kBonusSprites[] = {"ui/cross.png",    "ui/hint_256.png", "ui/life_256.png",
                                     "ui/bomb_256.png", "ui/pass_256.png", "ui/coin_256.png"};
const char* const kBoxNames[] = {"Hint", "Life", "Bomb", "Pass", "Coin"};

// Puts anchors and pivot in the parent's top left corner, so that `at` can be read as plain
// coordinates from there.
void PlaceAt(engine::Node& node, const engine::Rect& at)
{
    node.rect.anchorMin = node.rect.anchorMax = node.rect.pivot = {0, 0};
    node.rect.anchoredPosition = {at.x, at.y};
    node.rect.sizeDelta = {at.width, at.height};
}

void Wallet(engine::Node& screen, Scratch& scratch)
{
    WalletBar wallet = WalletBar::Build(screen, 170, 170);
    // Lives are not won here as a balance to watch.
    screen.At("Wallet/Lives").Hide();
    scratch.coinText = wallet.coinText;
    scratch.dollerText = wallet.dollerText;
    scratch.doller = wallet.doller;
}

void Prizes(engine::Node& card, Scratch& scratch)
{
    engine::Node& prizes = card.AddChild("Prizes");
    prizes.rect.Stretch();
    // One node holds everything under the foil, so the prizes can be shown or hidden together.
    scratch.hideImages = &prizes;
    scratch.bonusSprite.assign(std::begin(kBonusSprites), std::end(kBonusSprites));

    Style::Label(prizes, "MainLabel", "Main prize", Style::kSmallSize, Style::kTextMuted).rect.StretchWidth(0, 20, 60);
    engine::Node& main = Style::Picture(prizes, "MainBonus", kBonusSprites[1]);
    PlaceAt(main, kMainPrize);
    scratch.mainBonusImage = &main.Require<ui::Image>();

    Style::Label(prizes, "MatchLabel", "Three alike win too", Style::kSmallSize, Style::kTextMuted)
        .rect.StretchWidth(0, 390, 60);
    engine::Node& cells = prizes.AddChild("Cells");
    PlaceAt(cells, kCells);
    auto& grid = cells.Add<ui::GridLayoutGroup>();
    grid.columns = 3;
    grid.cellSize = {240, 240};
    grid.cellSpacing = {30, 40};
    // Every cell starts with the cross, and is named by its index from 0.
    for (int i = 0; i < Scratch::CellCount; ++i) Style::Picture(cells, std::to_string(i), kBonusSprites[0]);
    scratch.bonusList = &cells;
}

// Soft diagonal bands of sheen across the foil.
engine::Color FoilShade(int diagonal)
{
    // `t` falls from 1 to 0 and rises again over 18 diagonals. Diagonal 0 gives |0 - 9| / 9 = 1,
    // the full sheen; 9 gives 0, the plain foil; 3 gives about 0.67, which turns red 185 into 213.
    // The diagonal must not be negative, or `t` could pass 1; row + column never is.
    constexpr int period = 18;
    const float t = std::abs(diagonal % period - period / 2) / static_cast<float>(period / 2);
    auto mix = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + (b - a) * t); };
    return {mix(kFoil.r, kFoilSheen.r), mix(kFoil.g, kFoilSheen.g), mix(kFoil.b, kFoilSheen.b), 255};
}

// Foil of small squares over `at` in bands of sheen, one trigger shape for the whole part.
engine::Node& Foil(engine::Node& card, const char* name, const engine::Rect& at)
{
    engine::Node& foil = card.AddChild(name);
    PlaceAt(foil, at);
    // The single collider spans the whole part; the squares are pictures only and let touches
    // through.
    foil.Add<ui::BoxCollider2D>();
    foil.Add<ScratchCover>();
    const int columns = static_cast<int>(at.width / kFoilCell);
    const int rows = static_cast<int>(at.height / kFoilCell);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Squares are numbered row by row: in the upper part, row 1, column 0 is "18".
            engine::Node& cell = foil.AddChild(std::to_string(row * columns + column));
            PlaceAt(cell, {column * kFoilCell, row * kFoilCell, kFoilCell, kFoilCell});
            auto& image = cell.Add<ui::Image>();
            image.color = FoilShade(row + column);
            image.raycastTarget = false;
        }
    }
    return foil;
}

// The card as the painting starts from: white, with the two foil parts in their bands of sheen.
PixelPicture FoilPicture()
{
    PixelPicture picture(ColorFillManage::Width, ColorFillManage::Height, Style::kPanel);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Takes the pixel's centre and scales it from picture size to card size, so the
            // picture may have any resolution.
            const engine::Vec2 onCard{(x + 0.5f) * kCard.width / picture.width,
                                      (y + 0.5f) * kCard.height / picture.height};
            for (const engine::Rect& foil : {kUpperFoil, kDownFoil}) {
                if (!foil.Contains(onCard)) continue;
                // The same squares and shades as in Foil, counted from the part's own corner, so
                // the painting and the nodes show the same bands. Contains has ruled out points to
                // the left or above, which keeps both indices from going negative.
                const int column = static_cast<int>((onCard.x - foil.x) / kFoilCell);
                const int row = static_cast<int>((onCard.y - foil.y) / kFoilCell);
                picture.At(x, y) = FoilShade(row + column);
            }
        }
    }
    return picture;
}

// Check points spread evenly over a foil part, `columns` by `rows`.
void CheckPoints(engine::Node& maskHead, const engine::Rect& at, int columns, int rows)
{
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Naming by the current child count lets the numbers run on across calls: the upper
            // foil gets "0" to "7" and the lower one "8" to "22".
            engine::Node& point = maskHead.AddChild(std::to_string(maskHead.ChildCount()));
            // Each point is the centre of its share of the foil. Four columns over the upper part
            // are 144 wide each, so x runs 244, 388, 532, 676; taking off 15 centres the 30-wide
            // box there.
            const float x = at.x + (column + 0.5f) * at.width / columns;
            const float y = at.y + (row + 0.5f) * at.height / rows;
            PlaceAt(point, {x - 15, y - 15, 30, 30});
            point.Add<ui::BoxCollider2D>();
        }
    }
}

void Card(engine::Node& screen, Scratch& scratch)
{
    engine::Node& card = Style::Panel(screen, "Card");
    PlaceAt(card, kCard);
    // Has to come before the two Foil calls, since later children lie on top and the foil must
    // cover the prizes.
    Prizes(card, scratch);
    scratch.upper = &Foil(card, "Upper", kUpperFoil);
    scratch.down = &Foil(card, "Down", kDownFoil);

    engine::Node& maskHead = card.AddChild("MaskHead");
    maskHead.rect.Stretch();
    CheckPoints(maskHead, kUpperFoil, 4, 2);
    CheckPoints(maskHead, kDownFoil, 5, 3);
    scratch.maskHead = &maskHead;

    // The painting follows the finger over the card, on a picture of its foil.
    auto& painting = card.Add<ColorFillManage>();
    painting.img = &card;
    painting.originalTex = FoilPicture();
}

// The brush: an invisible round trigger, cloned under the finger into the stamp layer.
void Brush(engine::Node& screen, Scratch& scratch)
{
    engine::Node& stamps = screen.AddChild("MaskClone");
    stamps.rect.Stretch();
    scratch.maskClone = &stamps;

    engine::Node& brush = screen.AddChild("Brush");
    brush.rect.anchorMin = brush.rect.anchorMax = {0, 0};
    // The box is as wide as the circle's diameter, 140 for a radius of 70.
    brush.rect.sizeDelta = {2 * kBrushRadius, 2 * kBrushRadius};
    brush.Add<ui::CircleCollider2D>().radius = kBrushRadius;
    brush.Add<MaskTrigger>();
    // Only a template: it stays hidden, and the copies belong in the "MaskClone" layer above.
    brush.Hide();
    scratch.maskTemplate = &brush;
}

void Boxes(engine::Node& card, Scratch& scratch)
{
    engine::Node& boxes = card.AddChild("Boxes");
    boxes.rect.StretchWidth(0, 200, 220, 40, 40);
    boxes.Add<ui::HorizontalLayoutGroup>().spacing = 30;
    // Starts at 1 to skip the cross, which wins nothing and has no box.
    for (int kind = 1; kind < static_cast<int>(std::size(kBonusSprites)); ++kind) {
        engine::Node& box = Style::Panel(boxes, kBoxNames[kind - 1], Style::kPanelAlt);
        box.rect.sizeDelta = {220, 220};
        Style::Picture(box, "Icon", kBonusSprites[kind]).rect.Stretch(25, 25, 25, 25);
    }
    scratch.boxList = &boxes;
}

void PopUp(engine::Node& screen, Scratch& scratch)
{
    engine::Node& card = LayoutParts::PopUpCard(screen, "PopUp", {880, 900});
    scratch.scratchPopUp = card.Parent();
    Style::Label(card, "Title", "You won!", Style::kTitleSize * 0.8f, Style::kTextDark).rect.StretchWidth(0, 50, 130);
    Boxes(card, scratch);

    engine::Node& line = Style::Label(card, "Description", "", Style::kHeadingSize, Style::kTextDark);
    line.rect.StretchWidth(0, 460, 110, 40, 40);
    line.Require<ui::Text>().minFontSize = 36;
    scratch.discriptionText = &line;

    engine::Node& claim = Style::Button(card, "Claim", "Claim", ButtonKind::Accent);
    claim.rect.Place({0.5f, 1}, {0, -70}, {600, Style::kButtonHeight});
    scratch.claimBtn = &claim;

    engine::Node& claimed = Style::Panel(card, "Claimed", Style::kRight);
    // Same place and size as the claim key, so one can take the other's place without a shift. It
    // starts hidden, and Scratch holds both nodes.
    claimed.rect.Place({0.5f, 1}, {0, -70}, {600, Style::kButtonHeight});
    // It looks like a key but is only a sign, so it takes no taps.
    claimed.Require<ui::Image>().raycastTarget = false;
    Style::Picture(claimed, "Icon", "ui/tick.png").rect.Place({0, 0.5f}, {40, 0}, {100, 100});
    Style::Label(claimed, "Label", "Claimed", Style::kButtonSize).rect.Stretch(150, 0, 40, 0);
    claimed.Hide();
    scratch.claimedMark = &claimed;

    ui::Button& close = LayoutParts::CloseKey(card, 20);
    close.AddListener([&scratch] { scratch.OnClick_ClosePopUp(); });
    scratch.scratchPopUp->Add<BackControl>(close.node());
    scratch.scratchPopUp->Hide();
}

}  // namespace

void ScratchScreenLayout::Build(engine::Node& screen)
{
    Style::ScreenBackground(screen, Backdrop::Reward);
    auto& scratch = screen.Add<Scratch>();

    ui::Button& close = LayoutParts::BackKey(screen, "Close");
    close.AddListener([&scratch] { scratch.OnClick_Close(); });
    screen.Add<BackControl>(close.node());
    // Must run before the coin flight is set up at the end, which looks up "Wallet/Coins/Icon".
    Wallet(screen, scratch);

    Style::Label(screen, "Title", "Scratch the foil!", Style::kHeadingSize).rect.StretchWidth(0, 200, 100);
    Card(screen, scratch);
    Brush(screen, scratch);
    PopUp(screen, scratch);
    // Coins fly from the pop-up to the coin counter.
    scratch.coinAnimation = &LayoutParts::CoinFlight(screen, {540, 900}, &screen.At("Wallet/Coins/Icon")).node();
}
