/*
 * Builds the achievements screen: a background, the Achivement component, a close key, a title, a
 * list with one card per category, and a hidden pop-up. Build adds the component before the
 * buttons so that their callbacks can call it, then hands it the list, the pop-up and the pop-up's
 * text line. The callbacks keep a reference to the component, so it has to live as long as they
 * can be called.
 */
#include "scene/achive_screen_layout.h"

#include <string>

#include "data/database.h"
#include "game/back_control.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "rewards/achivement.h"
#include "scene/layout_parts.h"
#include "scene/style.h"
#include "screens/level_screen.h"

namespace {

constexpr float kGroupHeight = 90;
constexpr float kMedalWidth = 190;

struct MedalLook {
    const char* name;
    const char* sprite;
};
constexpr MedalLook kMedals[Achivement::TierCount] = {
    {"Bronze", "ui/medal_bronze.png"}, {"Silver", "ui/medal_silver.png"}, {"Gold", "ui/medal_gold.png"}};

// A medal chip: its count label first (the screen writes it), then the medal picture.
void Medal(engine::Node& row, int tier)
{
    engine::Node& medal = row.AddChild(kMedals[tier].name);
    // Medals are placed from the right edge in steps of 190 + 14 = 204: tier 2 sits at -16, tier 1
    // at -220 and tier 0 at -424.
    const float right = -16 - (Achivement::TierCount - 1 - tier) * (kMedalWidth + 14);
    medal.rect.Place({1, 0.5f}, {right, 0}, {kMedalWidth, 72});
    auto& face = medal.Add<ui::Image>();
    face.color = Style::kPanelAlt;
    face.cornerRadius = Style::kChipRadius;
    medal.Add<ui::Button>();

    engine::Node& count = Style::Label(medal, "Count", "0/0", Style::kSmallSize, Style::kTextDark);
    // The left inset of 76 clears the icon, which spans 6 to 70.
    count.rect.Stretch(76, 0, 10, 0);
    auto& text = count.Require<ui::Text>();
    text.minFontSize = 22;
    text.wrap = false;
    Style::Picture(medal, "Icon", kMedals[tier].sprite).rect.Place({0, 0.5f}, {6, 0}, {64, 64});
}

// The group of one category: a card holding one row of three medals beside the name.
void Group(engine::Node& list, int number)
{
    // Category numbers start at 1 but the group names start at 0, so category 1 becomes the node
    // "0".
    engine::Node& group = Style::Panel(list, std::to_string(number - 1));
    group.rect.sizeDelta = {0, kGroupHeight};
    group.Require<ui::Image>().shadow = 6;
    engine::Node& row = group.AddChild("Medals");
    row.rect.Stretch();
    for (int tier = 0; tier < Achivement::TierCount; ++tier) Medal(row, tier);

    Style::Picture(row, "Picture", Database::CategoryOf(number)->tile).rect.Place({0, 0.5f}, {14, 0}, {72, 72});
    engine::Node& name =
        Style::Label(row, "Name", LevelScreen::DisplayName(number), Style::kSmallSize, Style::kTextDark);
    // The right inset is 16 + 3 * 204 = 628, the room taken by the three medals, so a long name
    // stays clear of them; the left inset of 100 clears the picture, which ends at 86.
    name.rect.Stretch(100, 0, 16 + 3 * (kMedalWidth + 14), 0);
    auto& text = name.Require<ui::Text>();
    text.horizontal = ui::Align::Start;
    text.minFontSize = 22;
}

void PopUp(engine::Node& screen, Achivement& achivement)
{
    engine::Node& card = LayoutParts::PopUpCard(screen, "PopUp", {860, 820});
    // PopUpCard returns the inner card; its parent is the node that is hidden below and kept as
    // the pop-up.
    achivement.achivementPopUp = card.Parent();
    Style::Picture(card, "Trophy", "ui/achievements_256.png").rect.Place({0.5f, 0}, {0, 60}, {260, 260});
    engine::Node& line = Style::Label(card, "Description", "", Style::kHeadingSize, Style::kTextDark);
    line.rect.StretchWidth(0, 360, 180, 50, 50);
    line.Require<ui::Text>().minFontSize = 36;
    achivement.discription = &line.Require<ui::Text>();

    engine::Node& claim = Style::Button(card, "Claim", "Claim", ButtonKind::Accent);
    claim.rect.Place({0.5f, 1}, {0, -70}, {600, Style::kButtonHeight});
    claim.Require<ui::Button>().AddListener([&achivement] { achivement.OnClick_Claim(); });
    // Claiming is the pop-up's only way out.
    achivement.achivementPopUp->Add<BackControl>(claim);
    achivement.achivementPopUp->Hide();
}

}  // namespace

void AchiveScreenLayout::Build(engine::Node& screen)
{
    Style::ScreenBackground(screen, Backdrop::Menu);
    auto& achivement = screen.Add<Achivement>();

    ui::Button& close = LayoutParts::BackKey(screen, "Close");
    close.AddListener([&achivement] { achivement.OnClick_Close(); });
    screen.Add<BackControl>(close.node());
    Style::Label(screen, "Title", "Achievements", Style::kHeadingSize).rect.StretchWidth(0, 175, 100);

    engine::Node& list = screen.AddChild("List");
    list.rect.Stretch(30, 290, 30, 20);
    auto& rows = list.Add<ui::VerticalLayoutGroup>();
    rows.spacing = 7;
    rows.shrinkToFit = true;
    for (int number = 1; number <= LevelScreen::CategoryCount(); ++number) Group(list, number);
    achivement.list = &list;

    PopUp(screen, achivement);
}
