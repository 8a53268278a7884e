/*
 * Shared building blocks for the screen layouts. Each adds nodes under a given parent and mostly
 * returns the part the caller must bind, leaving listeners to the caller; PageKeys instead takes
 * its callbacks. Anchors run from 0 at the left or top to 1 at the right or bottom, so offsets
 * from the far edges are negative.
 */
#include "scene/layout_parts.h"

#include <utility>

#include "device/safe_area.h"
#include "platform/ui/button.h"
#include "rewards/coin_animation.h"
#include "scene/ad_overlay_layout.h"
#include "scene/style.h"
#include "screens/paged_list.h"

// The pop-up root is left visible and only the card is returned; a caller that wants it closed at
// first hides the card's parent.
engine::Node& LayoutParts::PopUpCard(engine::Node& screen, const std::string& name, engine::Vec2 size)
{
    engine::Node& popUp = screen.AddChild(name);
    popUp.rect.Stretch();
    Style::Scrim(popUp);
    engine::Node& card = Style::Panel(popUp, "Card");
    card.rect.Place({0.5f, 0.5f}, {0, 0}, size);
    return card;
}

ui::Button& LayoutParts::CloseKey(engine::Node& card, float inset)
{
    engine::Node& close = Style::Button(card, "Close", "ui/close.png", ButtonKind::Icon);
    // The inset is used on both axes: 20 puts the key 20 in from the right edge and 20 below the
    // top.
    close.rect.Place({1, 0}, {-inset, inset}, {120, 120});
    return close.Require<ui::Button>();
}

ui::Button& LayoutParts::BackKey(engine::Node& screen, const std::string& name)
{
    engine::Node& back = Style::Button(screen, name, "ui/back.png", ButtonKind::Icon);
    back.rect.Place({0, 0}, {30, 40}, {120, 120});
    return back.Require<ui::Button>();
}

ui::Button& LayoutParts::IconKey(engine::Node& parent, const std::string& name, const std::string& icon,
                                 engine::Vec2 anchor, engine::Vec2 at)
{
    engine::Node& key = Style::Button(parent, name, icon, ButtonKind::Icon);
    key.rect.Place(anchor, at, {Style::kIconButtonSize, Style::kIconButtonSize});
    return key.Require<ui::Button>();
}

void LayoutParts::PageKeys(engine::Node& parent, PagedList& pages, std::function<void()> previous,
                           std::function<void()> next)
{
    auto& previousKey = IconKey(parent, "Previous", "ui/back.png", {0, 1}, {40, -50});
    previousKey.AddListener(std::move(previous));
    pages.previous = &previousKey.node();
    auto& nextKey = IconKey(parent, "Next", "ui/play.png", {1, 1}, {-40, -50});
    nextKey.AddListener(std::move(next));
    pages.next = &nextKey.node();
    // Both keys start hidden, and the list holds the pointers needed to show them.
    pages.previous->Hide();
    pages.next->Hide();
}

engine::Node& LayoutParts::Content(engine::Node& screen)
{
    engine::Node& content = screen.AddChild("Content");
    // Only this child avoids the banner and unsafe edges; a background put on the screen itself
    // still fills the display.
    content.rect.Stretch(0, 0, 0, AdOverlayLayout::BannerHeight);
    content.Add<SafeArea>();
    return content;
}

CoinAnimation& LayoutParts::CoinFlight(engine::Node& screen, engine::Vec2 from, const engine::Node* to)
{
    engine::Node& layer = screen.AddChild("CoinAnimation");
    layer.rect.Stretch();
    auto& animation = layer.Add<CoinAnimation>();
    engine::Node& coin = Style::Picture(layer, "Coin", "ui/coin.png");
    // Equal anchors at the top left make the position plain coordinates in the layer and sizeDelta
    // the coin's real size.
    coin.rect.anchorMin = coin.rect.anchorMax = {0, 0};
    coin.rect.anchoredPosition = from;
    coin.rect.sizeDelta = {96, 96};
    coin.Hide();
    animation.coin = &coin;
    // Without a target the coin is its own end point, so endObject is not left null.
    animation.endObject = to ? to : &coin;
    return animation;
}
