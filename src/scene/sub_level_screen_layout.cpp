/*
 * Builds the level selection screen: backdrop, back key, wallet counters, title, a paged list and
 * a hidden row template. The SubLevelScreen behaviour receives pointers to the counters, the list
 * node and the template, so those nodes have to live as long as it uses them. The template holds
 * the controls for every row state at once, each hidden at first, and SubLevelPanel sits on the
 * row beside them. Page keys drive the PagedList directly, without passing through the screen
 * behaviour.
 */
#include "scene/sub_level_screen_layout.h"

#include <string>

#include "game/back_control.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/layout_parts.h"
#include "scene/style.h"
#include "scene/wallet_bar.h"
#include "screens/paged_list.h"
#include "screens/pulse_animation.h"
#include "screens/sub_level_panel.h"
#include "screens/sub_level_screen.h"

namespace {

// Used for both the template and the list's row height, so paging and the drawn rows stay in step.
constexpr float kRowHeight = 160;

void RowLabel(engine::Node& row, const char* name, float y, float height, float size, engine::Color color)
{
    engine::Node& node = Style::Label(row, name, "", size, color);
    // The logo ends at 146, so text starts at 170 and ends at 710, clear of the widest control,
    // which begins at 1000 - 20 - 190 = 790.
    node.rect.Place({0, 0}, {170, y}, {540, height});
    auto& text = node.Require<ui::Text>();
    text.horizontal = ui::Align::Start;
    text.wrap = false;
    // Long text may shrink to 60 percent: the title goes from 46 down to 27.6.
    text.minFontSize = size * 0.6f;
}

// A control at the row's right end; each state shows one of them.
engine::Node& RowControl(engine::Node& row, const char* name, float width)
{
    engine::Node& node = row.AddChild(name);
    node.rect.Place({1, 0.5f}, {-20, 0}, {width, 130});
    // Hidden from the start, because the controls share the same spot and would overlap if shown
    // together.
    node.Hide();
    return node;
}

void PlayControl(engine::Node& row)
{
    engine::Node& play = RowControl(row, "play", 190);
    auto& face = play.Add<ui::Image>();
    face.color = Style::kPanelAlt;
    face.cornerRadius = Style::kChipRadius;
    face.shadow = 6;
    play.Add<ui::Button>();
    play.Add<PulseAnimation>();

    Style::Picture(play, "PlayImg", "ui/play.png").rect.Stretch(30, 4, 30, 4);
    // The picture and the clock fill the same face. The picture starts hidden, and the clock
    // starts visible but empty.
    play.At("PlayImg").Hide();

    engine::Node& clock = Style::Label(play, "PlayTimer", "", Style::kBodySize, Style::kTextDark);
    clock.rect.Stretch(8, 0, 8, 0);
    clock.Require<ui::Text>().wrap = false;
}

void PictureControl(engine::Node& row, const char* name, const char* icon, bool pressable)
{
    engine::Node& control = RowControl(row, name, 130);
    auto& image = control.Add<ui::Image>();
    image.sprite = icon;
    image.preserveAspect = true;
    // A picture without a button, such as the lock, lets the pointer through.
    image.raycastTarget = pressable;
    if (pressable) control.Add<ui::Button>();
}

engine::Node& RowTemplate(engine::Node& templates)
{
    engine::Node& row = Style::Panel(templates, "Row");
    row.rect.sizeDelta = {1000, kRowHeight};
    // Replaces the larger radius and shadow that Panel has just set with ones suited to a low row.
    row.Require<ui::Image>().cornerRadius = Style::kChipRadius;
    row.Require<ui::Image>().shadow = 8;

    Style::Picture(row, "logo", "ui/SubLevelScreen/1.png").rect.Place({0, 0.5f}, {16, 0}, {130, 130});
    RowLabel(row, "title", 14, 60, 46, Style::kTextDark);
    RowLabel(row, "completeText", 76, 38, 30, Style::kTextMuted);
    RowLabel(row, "accuracyText", 112, 36, 28, Style::kTextMuted);

    PictureControl(row, "Lock", "ui/lock.png", false);
    PlayControl(row);
    PictureControl(row, "replay", "ui/replay.png", true);
    PictureControl(row, "retry", "ui/retry.png", true);
    // Added once all the row's children are in place.
    row.Add<SubLevelPanel>();
    return row;
}

PagedList& List(engine::Node& screen)
{
    engine::Node& list = screen.AddChild("List");
    // The title ends at 195 + 90 = 285, so the list starts below it at 300; the 230 at the bottom
    // is kept free.
    list.rect.Stretch(40, 300, 40, 230);
    auto& pages = list.Add<PagedList>();
    pages.rowHeight = kRowHeight;
    pages.spacing = 16;
    // Eight rows with seven gaps take 8 * 160 + 7 * 16 = 1392 in height.
    pages.rowsPerPage = 8;
    LayoutParts::PageKeys(
        screen, pages, [&pages] { pages.Turn(-1); }, [&pages] { pages.Turn(1); });
    return pages;
}

}  // namespace

void SubLevelScreenLayout::Build(engine::Node& screen)
{
    // Built before the other children so that it lies behind them.
    Style::ScreenBackground(screen, Backdrop::Menu);
    auto& levels = screen.Add<SubLevelScreen>();

    ui::Button& back = LayoutParts::IconKey(screen, "Back", "ui/back.png", {0, 0}, {24, 30});
    back.AddListener([&levels] { levels.OnClick_Back(); });
    screen.Add<BackControl>(back.node());

    WalletBar wallet = WalletBar::Build(screen, 180, 30);
    // The wallet is a local, so its pointers are copied into the behaviour before it goes out of
    // scope.
    levels.coinText = wallet.coinText;
    levels.lifeText = wallet.lifeText;
    levels.dollerText = wallet.dollerText;
    levels.doller = wallet.doller;

    Style::Label(screen, "Title", "Choose a level", Style::kHeadingSize).rect.StretchWidth(0, 195, 90);

    levels.list = &List(screen).node();

    // Rows are cloned from here; the template itself is never shown.
    engine::Node& templates = screen.AddChild("Templates");
    // The parent is hidden rather than the row, so the row has no hidden state of its own to pass
    // on to its clones.
    templates.Hide();
    levels.rowTemplate = &RowTemplate(templates);
}
