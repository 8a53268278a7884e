#include "scene/sub_level_screen_layout.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/wallet_bar.h"
#include "screens/paged_list.h"
#include "screens/pulse_animation.h"
#include "screens/sub_level_panel.h"
#include "screens/sub_level_screen.h"

namespace {

constexpr engine::Color kSecondary = engine::Color::Hex(0x3D7BFF);
constexpr engine::Color kPanel = engine::Color::Hex(0xFFFFFF);
constexpr engine::Color kPanelAlt = engine::Color::Hex(0xF3F0FF);
constexpr engine::Color kTextDark = engine::Color::Hex(0x2B2250);
constexpr engine::Color kTextMuted = engine::Color::Hex(0x7A7394);
constexpr engine::Color kTextLight = engine::Color::Hex(0xFFFFFF);

constexpr float kRowHeight = 160;

ui::Image& Picture(engine::Node& node, const std::string& sprite)
{
    auto& image = node.Add<ui::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

ui::Text& Label(engine::Node& node, float fontSize, engine::Color color, ui::Align horizontal = ui::Align::Start)
{
    auto& text = node.Add<ui::Text>();
    text.fontSize = fontSize;
    text.minFontSize = fontSize * 0.6f;
    text.bold = true;
    text.wrap = false;
    text.color = color;
    text.horizontal = horizontal;
    return text;
}

ui::Button& IconButton(engine::Node& parent, const char* name, const char* icon)
{
    engine::Node& node = parent.AddChild(name);
    auto& face = node.Add<ui::Image>();
    face.color = kSecondary;
    face.cornerRadius = 36;
    face.shadow = 8;
    engine::Node& picture = node.AddChild("Icon");
    picture.rect.Stretch(18, 18, 18, 18);
    Picture(picture, icon);
    return node.Add<ui::Button>();
}

// A control at the row's right end; each state shows one of them.
engine::Node& RowControl(engine::Node& row, const char* name, float width)
{
    engine::Node& node = row.AddChild(name);
    node.rect.Place({1, 0.5f}, {-20, 0}, {width, 130});
    node.Hide();
    return node;
}

void PlayControl(engine::Node& row)
{
    engine::Node& play = RowControl(row, "play", 190);
    auto& face = play.Add<ui::Image>();
    face.color = kPanelAlt;
    face.cornerRadius = 36;
    face.shadow = 6;
    play.Add<ui::Button>();
    play.Add<PulseAnimation>();

    engine::Node& picture = play.AddChild("PlayImg");
    picture.rect.Stretch(30, 4, 30, 4);
    Picture(picture, "ui/play.png");
    picture.Hide();

    engine::Node& clock = play.AddChild("PlayTimer");
    clock.rect.Stretch(8, 0, 8, 0);
    Label(clock, 44, kTextDark, ui::Align::Center);
}

void ImageControl(engine::Node& row, const char* name, const char* icon, bool pressable)
{
    engine::Node& control = RowControl(row, name, 130);
    auto& image = control.Add<ui::Image>();
    image.sprite = icon;
    image.preserveAspect = true;
    if (pressable) control.Add<ui::Button>();
    else image.raycastTarget = false;
}

engine::Node& RowTemplate(engine::Node& templates)
{
    engine::Node& row = templates.AddChild("Row");
    row.rect.sizeDelta = {1000, kRowHeight};
    auto& face = row.Add<ui::Image>();
    face.color = kPanel;
    face.cornerRadius = 36;
    face.shadow = 8;

    engine::Node& logo = row.AddChild("logo");
    logo.rect.Place({0, 0.5f}, {16, 0}, {130, 130});
    Picture(logo, "ui/SubLevelScreen/1.png");

    engine::Node& title = row.AddChild("title");
    title.rect.Place({0, 0}, {170, 16}, {560, 58});
    Label(title, 46, kTextDark);

    engine::Node& complete = row.AddChild("completeText");
    complete.rect.Place({0, 0}, {170, 76}, {560, 36});
    Label(complete, 30, kTextMuted);

    engine::Node& accuracy = row.AddChild("accuracyText");
    accuracy.rect.Place({0, 0}, {170, 112}, {560, 34});
    Label(accuracy, 28, kTextMuted);

    ImageControl(row, "Lock", "ui/lock.png", false);
    PlayControl(row);
    ImageControl(row, "replay", "ui/replay.png", true);
    ImageControl(row, "retry", "ui/retry.png", true);
    row.Add<SubLevelPanel>();
    return row;
}

PagedList& List(engine::Node& screen)
{
    engine::Node& list = screen.AddChild("List");
    list.rect.Stretch(40, 290, 40, 230);
    auto& pages = list.Add<PagedList>();
    pages.rowHeight = kRowHeight;
    pages.spacing = 16;
    pages.rowsPerPage = 8;

    auto& previous = IconButton(screen, "Previous", "ui/back.png");
    previous.node().rect.Place({0, 1}, {40, -60}, {140, 140});
    previous.AddListener([&pages] { pages.Turn(-1); });
    pages.previous = &previous.node();

    auto& next = IconButton(screen, "Next", "ui/play.png");
    next.node().rect.Place({1, 1}, {-40, -60}, {140, 140});
    next.AddListener([&pages] { pages.Turn(1); });
    pages.next = &next.node();
    return pages;
}

} // namespace

void SubLevelScreenLayout::Build(engine::Node& screen)
{
    Picture(screen, "ui/backgrounds/menu.png").preserveAspect = false;
    auto& levels = screen.Add<SubLevelScreen>();

    auto& back = IconButton(screen, "Back", "ui/back.png");
    back.node().rect.Place({0, 0}, {30, 40}, {120, 120});
    back.AddListener([&levels] { levels.OnClick_Back(); });

    WalletBar wallet = WalletBar::Build(screen, 170, 30);
    levels.coinText = wallet.coinText;
    levels.lifeText = wallet.lifeText;
    levels.dollerText = wallet.dollerText;
    levels.doller = wallet.doller;

    engine::Node& title = screen.AddChild("Title");
    title.rect.StretchWidth(0, 190, 90);
    Label(title, 60, kTextLight, ui::Align::Center).text = "Choose a level";

    levels.list = &List(screen).node();

    // Rows are cloned from here; the template itself is never shown.
    engine::Node& templates = screen.AddChild("Templates");
    templates.Hide();
    levels.rowTemplate = &RowTemplate(templates);
}
