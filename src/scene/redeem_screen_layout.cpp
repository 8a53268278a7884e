/*
 * Builds the screen where coins are exchanged for money and money for gift cards. A header with
 * balances and two tabs sits above two row panels that share the same place, one for each tab.
 * Three full-screen layers follow, each over the one before: the gift card pop-up, the mobile
 * number pop-up and the wait screen. RedeemScreen is added first, gets pointers to the parts as
 * they are made, and is called by the handlers. The layers are hidden only at the end, through
 * those pointers.
 */
#include "scene/redeem_screen_layout.h"

#include <string>

#include "economy/redeem_screen.h"
#include "game/back_control.h"
#include "game/sound_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "scene/layout_parts.h"
#include "scene/style.h"

namespace {

// As many rows as the shipped redemption settings have offers and gift cards.
constexpr int kRows = 3;
constexpr const char* kGiftPicture = "ui/gift_card_256.png";

ui::Text& TextOf(engine::Node& node) { return node.Require<ui::Text>(); }

ui::Button& ButtonOf(engine::Node& node) { return node.Require<ui::Button>(); }

// Starts empty and stays on one line; text too long for its box shrinks to as little as 60% of
// `size`.
ui::Text& RowLabel(engine::Node& parent, const char* name, float size, engine::Color color, ui::Align align)
{
    auto& text = TextOf(Style::Label(parent, name, "", size, color));
    text.horizontal = align;
    text.wrap = false;
    text.minFontSize = size * 0.6f;
    return text;
}

engine::Node& Row(engine::Node& panel, int k)
{
    engine::Node& row = Style::Panel(panel, "Row" + std::to_string(k));
    // Only the height is set here; the width is left to the panel's vertical layout group.
    row.rect.sizeDelta = {0, 220};
    return row;
}

// Money part (icon, symbol, amount) on the left, the coin-price button on the right.
void CoinRow(engine::Node& panel, int k)
{
    engine::Node& row = Row(panel, k);
    engine::Node& money = row.AddChild("Money");
    // The right inset of 420 keeps this part off the price button, which takes 30 + 380 = 410 from
    // the right edge.
    money.rect.Stretch(30, 20, 420, 20);
    Style::Picture(money, "Icon", "ui/money_bag.png").rect.Place({0, 0.5f}, {0, 0}, {150, 150});
    // The symbol is aligned to its right end at 230 and the amount starts at 235, so the two read
    // as one value however wide the symbol is.
    RowLabel(money, "Symbol", Style::kHeadingSize, Style::kTextDark, ui::Align::End)
        .node()
        .rect.Place({0, 0.5f}, {160, 0}, {70, 120});
    RowLabel(money, "Amount", Style::kTitleSize, Style::kTextDark, ui::Align::Start)
        .node()
        .rect.Place({0, 0.5f}, {235, 0}, {260, 130});

    engine::Node& convert = row.AddChild("Convert");
    convert.rect.Place({1, 0.5f}, {-30, 0}, {380, 150});
    // The button is put together by hand because it holds both a coin picture and a price; it
    // borrows the radius and shadow of the Style buttons to look like them.
    auto& face = convert.Add<ui::Image>();
    face.cornerRadius = Style::kButtonRadius;
    face.shadow = Style::kButtonShadow;
    face.color = Style::kAccent;
    convert.Add<ui::Button>();
    Style::Picture(convert, "Coin", "ui/coin.png").rect.Place({0, 0.5f}, {24, 0}, {100, 100});
    RowLabel(convert, "Price", Style::kButtonSize, Style::kTextDark, ui::Align::Center)
        .node()
        .rect.Stretch(130, 10, 20, 10);
}

// Gift card picture, the redeem button, the card's value beside the picture.
void GiftRow(engine::Node& panel, int k)
{
    engine::Node& row = Row(panel, k);
    // The picture ends at 30 + 180 = 210, and the value label starts at 240.
    Style::Picture(row, "Gift", kGiftPicture).rect.Place({0, 0.5f}, {30, 0}, {180, 180});
    Style::Button(row, "Redeem", "Redeem", ButtonKind::Primary).rect.Place({1, 0.5f}, {-30, 0}, {340, 150});
    RowLabel(row, "Value", Style::kHeadingSize, Style::kTextDark, ui::Align::Start)
        .node()
        .rect.Place({0, 0.5f}, {240, 0}, {360, 120});
}

// `row` is CoinRow or GiftRow, called once for each k from 0 to kRows - 1, which gives the nodes
// "Row0" to "Row2". Both panels get the same rectangle, so they overlap if both are shown.
engine::Node& RowPanel(engine::Node& content, const char* name, void (*row)(engine::Node&, int))
{
    engine::Node& panel = content.AddChild(name);
    // The tabs end at 370 + 150 = 520, which leaves 40 above the rows. Three rows of 220 with two
    // gaps of 36 need 732 in height.
    panel.rect.Stretch(50, 560, 50, 120);
    panel.Add<ui::VerticalLayoutGroup>().spacing = 36;
    for (int k = 0; k < kRows; ++k) row(panel, k);
    return panel;
}

// A tab with a bar under its caption while its panel is open.
engine::Node& Tab(engine::Node& tabs, const char* name, const char* label)
{
    engine::Node& tab = Style::Button(tabs, name, label, ButtonKind::Secondary);
    tab.rect.sizeDelta = {470, 150};
    engine::Node& mark = tab.AddChild("Selected");
    // An accent bar 12 high, narrower than the tab by 120 on each side. RedeemScreen holds the
    // node of each tab's bar.
    mark.rect.StretchWidth(1, -18, 12, 120, 120);
    auto& bar = mark.Add<ui::Image>();
    bar.color = Style::kAccent;
    bar.cornerRadius = 6;
    bar.raycastTarget = false;
    return tab;
}

void Header(engine::Node& content, RedeemScreen& redeem)
{
    engine::Node& close = Style::Button(content, "Close", "ui/back.png", ButtonKind::Icon);
    close.rect.Place({0, 0}, {30, 40}, {130, 130});
    ButtonOf(close).AddListener([&redeem] { redeem.OnClick_Close(); });
    // Added to the screen's own node, where RedeemScreen lives, not to `content`.
    redeem.node().Add<BackControl>(close);

    Style::Label(content, "Title", "Redeem", Style::kHeadingSize).rect.StretchWidth(0, 60, 110, 180, 180);

    engine::Node& balance = content.AddChild("Balance");
    balance.rect.StretchWidth(0, 210, 110, 120, 120);
    balance.Add<ui::HorizontalLayoutGroup>().spacing = 40;
    engine::Node& coins = Style::Counter(balance, "Coins", "ui/coin.png", "0");
    coins.rect.sizeDelta = {330, 110};
    engine::Node& money = Style::Counter(balance, "Money", RedeemScreen::DollerIcon, "0");
    money.rect.sizeDelta = {330, 110};
    // "Value" and "Icon" are children that Style::Counter makes, so these names have to follow it.
    redeem.coinText = &TextOf(coins.At("Value"));
    redeem.dollerText = &TextOf(money.At("Value"));
    redeem.moneyIcon = &money.At("Icon").Require<ui::Image>();

    engine::Node& tabs = content.AddChild("Tabs");
    // Two tabs of 470 and a gap of 30 take 970, which fits a 1080-wide screen less the insets of
    // 50.
    tabs.rect.StretchWidth(0, 370, 150, 50, 50);
    tabs.Add<ui::HorizontalLayoutGroup>().spacing = 30;
    engine::Node& coinTab = Tab(tabs, "CoinTab", "Get money");
    ButtonOf(coinTab).AddListener([&redeem] { redeem.OnClick_CoinRedeem(); });
    redeem.coinTabMark = &coinTab.At("Selected");
    engine::Node& moneyTab = Tab(tabs, "MoneyTab", "Gift cards");
    ButtonOf(moneyTab).AddListener([&redeem] { redeem.OnClick_MoneyRedeem(); });
    redeem.moneyTabMark = &moneyTab.At("Selected");
}

void GiftPopUp(engine::Node& screen, RedeemScreen& redeem)
{
    engine::Node& card = LayoutParts::PopUpCard(screen, "RedeemPopUp", {920, 1120});
    // PopUpCard returns the card, but the pop-up is its parent. Showing or hiding has to act on
    // the parent, or the scrim would stay behind and go on catching taps.
    redeem.redeemPopUp = card.Parent();
    ui::Button& close = LayoutParts::CloseKey(card, 24);
    close.AddListener([&redeem] { redeem.OnClick_ClosePopUp(); });
    // The pop-up has a back control of its own, tied to its close key and separate from the
    // screen's.
    redeem.redeemPopUp->Add<BackControl>(close.node());

    engine::Node& gift = Style::Picture(card, "Gift", kGiftPicture);
    gift.rect.Place({0.5f, 0}, {0, 90}, {320, 320});
    redeem.popUp_GiftImg = &gift.Require<ui::Image>();

    engine::Node& value = card.AddChild("Value");
    value.rect.StretchWidth(0, 430, 150);
    redeem.popUp_Symbol = &RowLabel(value, "Symbol", Style::kTitleSize, Style::kPrimaryDark, ui::Align::End);
    // The two labels meet at the middle, so the value reads as one: "$5".
    redeem.popUp_Symbol->node().rect.Place({0.5f, 0.5f}, {-70, 0}, {140, 150});
    redeem.popUp_Ruppes = &RowLabel(value, "Ruppes", Style::kTitleSize, Style::kPrimaryDark, ui::Align::Start);
    redeem.popUp_Ruppes->node().rect.Place({0.5f, 0.5f}, {130, 0}, {260, 150});

    engine::Node& sentence = Style::Label(card, "Discription", "", Style::kBodySize, Style::kTextDark, false);
    sentence.rect.StretchWidth(0, 600, 200, 60, 60);
    redeem.popUp_Discription = &TextOf(sentence);

    engine::Node& next = Style::Button(card, "Redeem", "Redeem", ButtonKind::Primary);
    next.rect.Place({0.5f, 1}, {0, -70}, {560, Style::kButtonHeight});
    ButtonOf(next).AddListener([&redeem] {
        SoundManager::Play_ButtonClick();
        // mobilePopUp is read when the key is tapped, not when the handler is made. At this point
        // it is not yet set; MobilePopUp fills it in later during the same Build.
        redeem.mobilePopUp->Show();
    });
}

void MobilePopUp(engine::Node& screen, RedeemScreen& redeem)
{
    engine::Node& card = LayoutParts::PopUpCard(screen, "MobilePopUp", {920, 760});
    redeem.mobilePopUp = card.Parent();
    ui::Button& close = LayoutParts::CloseKey(card, 24);
    close.AddListener([&redeem] {
        SoundManager::Play_ButtonClick();
        // Hides this layer alone, so the gift card pop-up beneath shows again.
        redeem.mobilePopUp->Hide();
    });
    redeem.mobilePopUp->Add<BackControl>(close.node());

    Style::Label(card, "Title", "Your mobile number", Style::kHeadingSize * 0.8f, Style::kTextDark)
        .rect.StretchWidth(0, 150, 100, 60, 60);
    Style::Label(card, "Note", "The gift card is sent to this number.", Style::kSmallSize, Style::kTextMuted, false)
        .rect.StretchWidth(0, 250, 70, 60, 60);

    engine::Node& field = Style::InputBox(card, "MobileNo", "Mobile number");
    field.rect.Place({0.5f, 0}, {0, 350}, {760, 130});
    redeem.mobileField = &field.Require<ui::InputField>();
    redeem.mobileField->contentType = ui::ContentType::Phone;
    // Counts every character typed, so a plus sign or spaces use up part of the 16.
    redeem.mobileField->characterLimit = 16;

    // Confirming keeps the number and sends the request for the card in the pop-up beneath.
    engine::Node& done = Style::Button(card, "Done", "Send", ButtonKind::Primary);
    done.rect.Place({0.5f, 1}, {0, -60}, {560, Style::kButtonHeight});
    // The number has to be stored before the request goes out. The two steps are separate
    // listeners, so this relies on their running in the order they were added.
    ButtonOf(done).AddListener([&redeem] { redeem.OnClikc_DoneMobileNo(); });
    ButtonOf(done).AddListener([&redeem] { redeem.OnClick_TransferMoneyToGift(); });
}

void WaitScreen(engine::Node& screen, RedeemScreen& redeem)
{
    engine::Node& wait = screen.AddChild("WaitScreen");
    wait.rect.Stretch();
    // Covers the whole layer, so the controls beneath are out of reach while the wait card is up.
    Style::Scrim(wait);
    engine::Node& card = Style::Panel(wait, "Card");
    card.rect.Place({0.5f, 0.5f}, {0, 0}, {700, 260});
    Style::Label(card, "Text", "Please wait...", Style::kHeadingSize, Style::kTextDark).rect.Stretch(30, 20, 30, 20);
    redeem.waitScreen = &wait;
}

}  // namespace

void RedeemScreenLayout::Build(engine::Node& screen)
{
    Style::ScreenBackground(screen, Backdrop::Menu);
    auto& redeem = screen.Add<RedeemScreen>();
    // Both fields get the same picture that the gift rows and the pop-up start with.
    redeem.paytm = kGiftPicture;
    redeem.paypal = kGiftPicture;

    engine::Node& content = LayoutParts::Content(screen);
    Header(content, redeem);
    redeem.coinRedeem = &RowPanel(content, "CoinRedeem", CoinRow);
    redeem.moneyRedeem = &RowPanel(content, "MoneyRedeem", GiftRow);

    // Pop-ups cover the whole display, above the content.
    GiftPopUp(screen, redeem);
    // Built after GiftPopUp because it opens from there and has to lie above it.
    MobilePopUp(screen, redeem);
    WaitScreen(screen, redeem);
    // These pointers are set by the three calls above, so hiding cannot move ahead of them.
    redeem.redeemPopUp->Hide();
    redeem.mobilePopUp->Hide();
    redeem.waitScreen->Hide();
}
