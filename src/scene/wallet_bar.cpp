#include "scene/wallet_bar.h"

#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "screens/doller.h"

namespace {

constexpr engine::Color kPill = engine::Color::Hex(0x2B2250, 96);
constexpr engine::Color kTextLight = engine::Color::Hex(0xFFFFFF);

engine::Node& Pill(engine::Node& bar, const char* name, const char* icon, float width)
{
    engine::Node& pill = bar.AddChild(name);
    pill.rect.sizeDelta = {width, 100};
    auto& face = pill.Add<ui::Image>();
    face.color = kPill;
    face.cornerRadius = 50;
    face.raycastTarget = false;

    engine::Node& picture = pill.AddChild("Icon");
    picture.rect.Place({0, 0.5f}, {10, 0}, {80, 80});
    auto& image = picture.Add<ui::Image>();
    image.sprite = icon;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return pill;
}

ui::Text& PillText(engine::Node& pill)
{
    engine::Node& label = pill.AddChild("Text");
    label.rect.Stretch(96, 0, 20, 0);
    auto& text = label.Add<ui::Text>();
    text.fontSize = 44;
    text.minFontSize = 26;
    text.bold = true;
    text.wrap = false;
    text.color = kTextLight;
    return text;
}

} // namespace

WalletBar WalletBar::Build(engine::Node& screen, float left, float right)
{
    engine::Node& bar = screen.AddChild("Wallet");
    bar.rect.StretchWidth(0, 50, 100, left, right);
    bar.Add<ui::HorizontalLayoutGroup>().spacing = 14;

    WalletBar wallet;
    wallet.coinText = &PillText(Pill(bar, "Coins", "ui/coin.png", 230));
    wallet.lifeText = &PillText(Pill(bar, "Lives", "ui/life.png", 180));
    engine::Node& money = Pill(bar, "Money", "ui/dollar.png", 230);
    wallet.dollerText = &PillText(money);
    money.Add<Doller>();
    wallet.doller = &money;
    return wallet;
}
