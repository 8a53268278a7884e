/*
 * Builds the shop pop-up: a scrim and a card with a close key and two offers. Each offer gets its
 * own action as a callback, so the two share one layout while one opens the redeem screen and the
 * other the chest screen. Closing goes through the Shop behaviour, which the close listener
 * captures by reference.
 */
#include "scene/store_screen_layout.h"

#include <functional>

#include "economy/redeem_screen.h"
#include "economy/shop.h"
#include "game/back_control.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scene/layout_parts.h"
#include "scene/style.h"

namespace {

// One offer of the shop: a picture, a name and a line under it, and a button that opens it.
void Offer(engine::Node& card, const char* name, float y, const char* icon, const char* title, const char* line,
           std::function<void()> open)
{
    engine::Node& offer = Style::Panel(card, name, Style::kPanelAlt);
    offer.rect.StretchWidth(0, y, 330, 50, 50);
    Style::Picture(offer, "Icon", icon).rect.Place({0, 0.5f}, {30, 0}, {200, 200});
    auto& heading = Style::Label(offer, "Title", title, Style::kBodySize, Style::kTextDark).Require<ui::Text>();
    heading.horizontal = ui::Align::Start;
    // The picture ends at 230 from the left, so both texts start at 260.
    heading.node().rect.Place({0, 0}, {260, 40}, {520, 70});
    auto& detail = Style::Label(offer, "Line", line, Style::kSmallSize, Style::kTextMuted, false).Require<ui::Text>();
    detail.horizontal = ui::Align::Start;
    detail.node().rect.Place({0, 0}, {260, 105}, {540, 100});
    engine::Node& button = Style::Button(offer, "Open", "Open", ButtonKind::Primary);
    // Below the description, so a two-line text never runs under the button.
    button.rect.Place({1, 1}, {-30, -24}, {240, 96});
    // The callback is moved into the listener because the parameter is gone once Offer returns,
    // while presses come later. The click sound is played before the screen opens.
    button.Require<ui::Button>().AddListener([open = std::move(open)] {
        SoundManager::Play_ButtonClick();
        open();
    });
}

}  // namespace

void StoreScreenLayout::Build(engine::Node& screen)
{
    auto& shop = screen.Add<Shop>();
    Style::Scrim(screen);

    engine::Node& content = LayoutParts::Content(screen);
    engine::Node& card = Style::Panel(content, "Card");
    card.rect.Place({0.5f, 0.5f}, {0, 0}, {960, 1000});

    Style::Label(card, "Title", "Shop", Style::kHeadingSize, Style::kTextDark).rect.StretchWidth(0, 50, 110, 160, 160);
    ui::Button& close = LayoutParts::CloseKey(card, 24);
    close.AddListener([&shop] { shop.OnClick_Close(); });
    screen.Add<BackControl>(close.node());

    // An offer is 330 high, so the second starts at 200 + 330 + 30 = 560 and ends at 890 on the
    // 1000-high card.
    Offer(card, "Redeem", 200, "ui/money_bag_256.png", "Gift cards",
          "Turn coins into money, and money into a gift card.", [] { RedeemScreen::Open(); });
    // The manager is looked up at the press, not while building, so its instance need not exist
    // yet when this layout runs.
    Offer(card, "Chests", 560, "ui/chest_golden_closed.png", "Treasure chests",
          "Bombs, hints, passes, lives and coins.", [] { UIManager::Instance->ChestScreen->Show(); });
}
