/*
 * Adds the banner strip, two loading overlays and the house advertisement panel under the root,
 * all hidden, then stores pointers to them in the ad services. Creation order sets the drawing
 * order, so the panel lies above both loading overlays and these lie above the strip. The services
 * are looked up by path and must already exist when Build runs; one that is not found is skipped
 * and its part stays hidden and unbound.
 */
#include "scene/ad_overlay_layout.h"

#include "ads/ad_service.h"
#include "ads/banner_ad_service.h"
#include "ads/house_ad_network.h"
#include "ads/house_ad_panel.h"
#include "ads/video_ad_service.h"
#include "game/back_control.h"
#include "game/game_config.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/style.h"

namespace {

// Panel reads the first entry for its starting picture, so this list must not be empty.
const std::vector<HouseAdCard> kCards = {
    {"ui/chest_golden.png", "Treasure chests", "Open a chest for bombs, hints, passes, lives or coins."},
    {"ui/scratch_card.png", "Scratch and win", "The scratch card hands out a new prize every time."},
    {"ui/gift_card.png", "Coins become gift cards", "Save up your coins and redeem them for a gift card."},
    {"ui/medal_gold.png", "Go for gold", "Earn bronze, silver and gold medals in all fifteen categories."},
};

// The strip lets taps through: on the desktop it must never take a control away from the player.
engine::Node& Banner(engine::Node& root)
{
    engine::Node& strip = root.AddChild("AdBanner");
    // Anchor 1 is the bottom edge; the full-width screens are shortened by the same BannerHeight,
    // so the two must change together.
    strip.rect.StretchWidth(1, 0, AdOverlayLayout::BannerHeight);
    auto& face = strip.Add<ui::Image>();
    face.color = Style::kPanel;
    face.raycastTarget = false;
    Style::Picture(strip, "Icon", "ui/chest_golden.png").rect.Place({0, 0.5f}, {40, 0}, {120, 120});
    auto& text = Style::Label(strip, "Text", "Open a treasure chest today!", Style::kBodySize, Style::kTextDark);
    // The icon runs from 40 to 160, so a left margin of 180 leaves a gap of 20 before the text.
    text.rect.Stretch(180, 0, 40, 0);
    text.Require<ui::Text>().horizontal = ui::Align::Start;
    strip.Hide();
    return strip;
}

// The loading overlay dims the screen but lets taps through: the screen switch that follows a
// request goes on beneath it and must stay usable.
engine::Node& Loading(engine::Node& root, const char* name)
{
    engine::Node& overlay = Style::Scrim(root, name);
    overlay.Require<ui::Image>().raycastTarget = false;
    engine::Node& card = Style::Panel(overlay, "Card");
    card.rect.Place({0.5f, 0.5f}, {0, 0}, {640, 420});
    // The card has an image of its own, which would still catch taps if only the scrim behind it
    // let them through.
    card.Require<ui::Image>().raycastTarget = false;
    Style::Picture(card, "Icon", "ui/hourglass.png").rect.Place({0.5f, 0}, {0, 60}, {160, 160});
    Style::Label(card, "Text", "Loading ad...", Style::kHeadingSize, Style::kTextDark)
        .rect.Place({0.5f, 1}, {0, -60}, {600, 100});
    overlay.Hide();
    return overlay;
}

HouseAdPanel& Panel(engine::Node& root)
{
    // This overlay covers the full display, banner strip included, and unlike the loading overlays
    // its images are left as they come, with no tap-through set.
    engine::Node& overlay = root.AddChild("AdOverlay");
    overlay.rect.Stretch();
    Style::Background(overlay, Backdrop::Reward);
    auto& panel = overlay.Add<HouseAdPanel>();
    panel.cards = kCards;

    engine::Node& tag = Style::Label(overlay, "Tag", "", Style::kSmallSize, Style::kTextLight);
    tag.rect.Place({0.5f, 0}, {0, 160}, {900, 60});
    panel.tag = &tag.Require<ui::Text>();

    engine::Node& card = Style::Panel(overlay, "Card");
    // Measured from the card's top, the picture takes 90 to 610, the title 650 to 770 and the body
    // 800 to 1000, which leaves 100 free at the bottom.
    card.rect.Place({0.5f, 0.5f}, {0, -60}, {900, 1100});
    engine::Node& picture = Style::Picture(card, "Picture", kCards.front().picture);
    picture.rect.Place({0.5f, 0}, {0, 90}, {520, 520});
    panel.picture = &picture.Require<ui::Image>();
    engine::Node& title = Style::Label(card, "Title", "", Style::kHeadingSize, Style::kTextDark);
    title.rect.Place({0.5f, 0}, {0, 650}, {820, 120});
    panel.title = &title.Require<ui::Text>();
    engine::Node& body = Style::Label(card, "Body", "", Style::kBodySize, Style::kTextMuted, false);
    body.rect.Place({0.5f, 0}, {0, 800}, {780, 200});
    panel.body = &body.Require<ui::Text>();

    engine::Node& close = Style::Button(overlay, "Close", "Close", ButtonKind::Secondary);
    close.rect.Place({0.5f, 1}, {0, -220}, {640, Style::kButtonHeight});
    panel.closeLabel = &close.At("Label").Require<ui::Text>();
    panel.close = &close.Require<ui::Button>();
    // The capture refers to the component itself and not to the local name, so it stays valid
    // after this function returns, for as long as the component lives.
    panel.close->AddListener([&panel] { panel.OnClick_Close(); });
    overlay.Add<BackControl>(close);

    overlay.Hide();
    return panel;
}

// Gives null when there is no node at the path, so callers test the result before they store
// anything through it.
template <class Service>
Service* Find(engine::Node& root, const char* path)
{
    engine::Node* node = root.Find(path);
    return node ? node->Get<Service>() : nullptr;
}

}  // namespace

void AdOverlayLayout::Build(engine::Node& root)
{
    engine::Node& banner = Banner(root);
    engine::Node& loading = Loading(root, "AdLoading");
    engine::Node& videoLoading = Loading(root, "VideoAdLoading");
    HouseAdPanel& panel = Panel(root);

    // The field is named adLoaded, but it receives the overlay that reads "Loading ad...".
    // AdService and BannerAdService share one such overlay, while the video service has its own.
    if (auto* ads = Find<AdService>(root, "Services/AdService")) ads->adLoaded = &loading;
    if (auto* video = Find<VideoAdService>(root, "Services/VideoAdService")) video->adLoaded = &videoLoading;
    if (auto* placeholder = Find<BannerAdService>(root, "Services/BannerAdService")) placeholder->adLoaded = &loading;
    // With house advertisements turned off the stand-in network has nothing to show, so every
    // advertisement fails to load, as with a network that has no fill.
    auto* house = GameConfig::Current().houseAds ? Find<HouseAdNetwork>(root, "Services/HouseAds") : nullptr;
    // Null when house advertisements are off, and also when AdsServicesLayout made no HouseAds
    // node because the platform supplied both networks.
    if (house) {
        house->banner = &banner;
        house->panel = &panel;
    }
}
