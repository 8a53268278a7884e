#pragma once

#include <functional>
#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/node.h"

class CoinAnimation;
class PagedList;
namespace ui {
class Button;
}

// Pieces that several screens' layouts build alike: pop-up cards and their close keys, the
// coin-flight layer, round icon keys, page keys and the safe-area content.
class LayoutParts {
public:
    // A layer `name` over the whole display, its scrim catching taps behind a white "Card" of
    // `size` at the centre. Returns the card; the pop-up is its parent.
    static engine::Node& PopUpCard(engine::Node& screen, const std::string& name, engine::Vec2 size);
    // A round "Close" key in the card's top right corner, `inset` from both edges.
    static ui::Button& CloseKey(engine::Node& card, float inset);
    // A small round back key in the screen's top left corner, as the reward screens have it.
    static ui::Button& BackKey(engine::Node& screen, const std::string& name);
    // A round icon key of the common size, placed at `at` from `anchor`.
    static ui::Button& IconKey(engine::Node& parent, const std::string& name, const std::string& icon,
                               engine::Vec2 anchor, engine::Vec2 at);
    // "Previous" and "Next" keys in the bottom corners; `pages` shows them once it has a page to
    // turn to.
    static void PageKeys(engine::Node& parent, PagedList& pages, std::function<void()> previous,
                         std::function<void()> next);
    // "Content": the screen less the banner strip, kept inside the safe area.
    static engine::Node& Content(engine::Node& screen);
    // The layer coins fly in, above everything built before it, with the hidden coin they are
    // copied from at `from` (screen coordinates). They fly to `to`; with none, where they start.
    static CoinAnimation& CoinFlight(engine::Node& screen, engine::Vec2 from, const engine::Node* to);
};
