#include "scene/complete_screen_layout.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quiz/level_complete.h"
#include "rewards/coin_animation.h"
#include "scene/layout_parts.h"
#include "scene/style.h"

namespace {

// The flying coins, over the card: from the reward to the coin counter of the play screen
// beneath, or nowhere when there is none.
void CoinFlight(engine::Node& screen, LevelComplete& complete, engine::Vec2 reward)
{
    const engine::Node* counter = screen.Parent() ? screen.Parent()->Find("PlayArea/Header/Coins/Icon") : nullptr;
    complete.coinAnimation = &LayoutParts::CoinFlight(screen, reward, counter).node();
}

}  // namespace

void CompleteScreenLayout::Build(engine::Node& screen)
{
    Style::Scrim(screen);
    auto& complete = screen.Add<LevelComplete>();

    engine::Node& card = Style::Panel(screen, "Card");
    card.rect.Place({0.5f, 0.5f}, {0, 40}, {880, 1060});
    Style::Picture(card, "Party", "ui/party_256.png").rect.Place({0.5f, 0}, {0, 60}, {240, 240});
    Style::Label(card, "Title", "Level Complete!", Style::kTitleSize * 0.8f, Style::kTextDark)
        .rect.Place({0.5f, 0}, {0, 320}, {800, 120});

    engine::Node& reward = Style::Counter(card, "Reward", "ui/coin_256.png", "0");
    reward.rect.Place({0.5f, 0}, {0, 480}, {340, 130});
    reward.Require<ui::Image>().color = Style::kPanelAlt;
    complete.coinText = &reward.At("Value").Require<ui::Text>();

    engine::Node& claim = Style::Button(card, "Claim", "CLAIM", ButtonKind::Primary);
    claim.rect.Place({0.5f, 0}, {0, 700}, {640, Style::kButtonHeight});
    claim.Require<ui::Button>().AddListener([&complete] { complete.OnClick_Claim(); });
    complete.clamBtn = &claim.Require<ui::Button>();

    engine::Node& level = Style::Button(card, "Level", "LEVELS", ButtonKind::Secondary);
    level.rect.Place({0.5f, 0}, {0, 880}, {640, Style::kButtonHeight});
    level.Require<ui::Button>().AddListener([&complete] { complete.OnClick_Level(); });

    // The reward's coin icon: the card's top edge is at 470, the pill's left edge at 370.
    CoinFlight(screen, complete, {422, 470 + 480 + 65});
}
