/*
 * Builds the credits screen as a paged list with one card per credit. Rows are added under the
 * list node, and the keys only call the CreditsScreen component, which reaches the pages through
 * its list pointer. With no credits the list simply has no rows.
 */
#include "scene/credits_screen_layout.h"

#include <string>

#include "device/credits_screen.h"
#include "game/back_control.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scene/layout_parts.h"
#include "scene/style.h"
#include "screens/paged_list.h"

namespace {

// Used for both the card's size and the list's paging step, which must agree or rows would overlap
// or drift apart.
constexpr float kRowHeight = 330;

engine::Node& RowText(engine::Node& row, const char* name, const std::string& text, float size, float y, float height,
                      engine::Color color, bool bold)
{
    engine::Node& label = Style::Label(row, name, text, size, color, bold);
    label.rect.StretchWidth(0, y, height, 36, 36);
    auto& words = label.Require<ui::Text>();
    words.horizontal = ui::Align::Start;
    words.vertical = ui::Align::Start;
    // Text may shrink to 60 percent of its size, for example from 40 to 24, before it runs out of
    // room.
    words.minFontSize = size * 0.6f;
    return label;
}

void CreditRow(engine::Node& list, const CreditEntry& credit, int number)
{
    engine::Node& row = Style::Panel(list, "Credit" + std::to_string(number));
    row.rect.sizeDelta = {1000, kRowHeight};
    // The three texts take 22 to 78, 82 to 126 and 130 to 316, inside the row height of 330.
    RowText(row, "Work", credit.Work, 40, 22, 56, Style::kTextDark, true);
    RowText(row, "Licence", credit.Licence, 32, 82, 44, Style::kSecondaryDark, true);
    RowText(row, "Details", credit.Details, 32, 130, 186, Style::kTextMuted, false);
}

}  // namespace

void CreditsScreenLayout::Build(engine::Node& screen, const std::vector<CreditEntry>& credits)
{
    Style::Background(screen, Backdrop::Menu);
    auto& creditsScreen = screen.Add<CreditsScreen>();

    engine::Node& content = LayoutParts::Content(screen);
    ui::Button& back = LayoutParts::IconKey(content, "Back", "ui/back.png", {0, 0}, {24, 30});
    back.AddListener([&creditsScreen] { creditsScreen.OnClick_Back(); });
    screen.Add<BackControl>(back.node());
    Style::Label(content, "Title", "Credits", Style::kHeadingSize).rect.StretchWidth(0, 50, 110, 190, 190);

    engine::Node& list = content.AddChild("List");
    list.rect.Stretch(40, 230, 40, 230);
    auto& pages = list.Add<PagedList>();
    pages.rowHeight = kRowHeight;
    pages.spacing = 20;
    // Four rows with three gaps need 4 * 330 + 3 * 20 = 1380 units of height.
    pages.rowsPerPage = 4;
    // Row names count from 1, so the first entry becomes "Credit1".
    for (std::size_t i = 0; i < credits.size(); ++i) CreditRow(list, credits[i], static_cast<int>(i) + 1);
    creditsScreen.list = &pages;
    LayoutParts::PageKeys(
        content, pages, [&creditsScreen] { creditsScreen.OnClick_Previous(); },
        [&creditsScreen] { creditsScreen.OnClick_Next(); });
}
