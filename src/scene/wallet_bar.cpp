/*
 * Builds the row of coins, lives and money pills and returns pointers to its three labels and to
 * the money pill. Pill makes one rounded counter and passes its number label back through a
 * reference; Build sets three of them side by side.
 */
#include "scene/wallet_bar.h"

#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "scene/style.h"
#include "screens/doller.h"

namespace {

// A counter pill in the shared look, its number in a child named "Text".
engine::Node& Pill(engine::Node& bar, const char* name, const char* icon, float width, ui::Text*& text)
{
    engine::Node& pill = bar.AddChild(name);
    pill.rect.sizeDelta = {width, 100};
    auto& face = pill.Add<ui::Image>();
    face.color = Style::kPanel;
    // Half the pill's height of 100, so both ends are full half circles.
    face.cornerRadius = 50;
    face.shadow = 8;
    face.raycastTarget = false;
    Style::Picture(pill, "Icon", icon).rect.Place({0, 0.5f}, {10, 0}, {84, 84});

    engine::Node& number = Style::Label(pill, "Text", "", 46, Style::kTextDark);
    // The icon spans 10 to 94, so the number starts 8 units after it.
    number.rect.Stretch(102, 0, 18, 0);
    text = &number.Require<ui::Text>();
    text->minFontSize = 26;
    text->wrap = false;
    return pill;
}

}  // namespace

WalletBar WalletBar::Build(engine::Node& screen, float left, float right)
{
    engine::Node& bar = screen.AddChild("Wallet");
    bar.rect.StretchWidth(0, 50, 100, left, right);
    bar.Add<ui::HorizontalLayoutGroup>().spacing = 14;

    WalletBar wallet;
    Pill(bar, "Coins", "ui/coin.png", 250, wallet.coinText);
    Pill(bar, "Lives", "ui/life.png", 170, wallet.lifeText);
    engine::Node& money = Pill(bar, "Money", "ui/dollar.png", 230, wallet.dollerText);
    // Doller looks up "Icon" and "Text" under its own node, the names Pill gives them.
    money.Add<Doller>();
    wallet.doller = &money;
    return wallet;
}
