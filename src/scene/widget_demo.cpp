/*
 * Builds one static screen that shows the game's controls side by side, filled with sample values.
 * Build adds the UIManager and the screen node, then calls one helper per horizontal band, from
 * the top bar down to the pictures along the bottom edge. Positions are fixed numbers, so the
 * bands stay apart only while each offset and height agrees with its neighbours. Button presses do
 * nothing but show a toast, and without a toast the screen is still built, with no toast
 * listeners.
 */
#include "scene/widget_demo.h"

#include <fstream>
#include <iterator>

#include "game/back_control.h"
#include "game/ui_manager.h"
#include "platform/services/toast.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/texture.h"
#include "platform/ui/vertical_layout_group.h"
#include "scene/style.h"

namespace {

// The listener keeps its own copy of the message but only a pointer to the toast, so the toast
// must outlive the button. The node has to carry a ui::Button already.
void ToastOnClick(engine::Node& button, services::Toast* toast, const std::string& message)
{
    if (!toast) return;
    button.Require<ui::Button>().AddListener([toast, message] { toast->Show(message); });
}

// Reads the whole file into memory and hands the bytes to the decoder. A file that cannot be
// opened gives an empty byte list, so the decoder decides what comes back.
std::shared_ptr<ui::Texture> LoadPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    return ui::Texture::FromPng(std::move(bytes), error);
}

}  // namespace

void WidgetDemo::Build(engine::Node& root, const std::string& assetsDir, services::Toast* toast)
{
    // A registry of no screens, for Escape: it presses the back key.
    root.AddChild("Services").Add<UIManager>();
    engine::Node& screen = root.AddChild("WidgetDemo");
    screen.rect.Stretch();
    Style::Background(screen, Backdrop::Menu);
    TopBar(screen, toast);
    Header(screen);
    QuestionCard(screen, toast);
    Actions(screen, toast);
    Inputs(screen);
    Pictures(screen, assetsDir);
    if (toast) toast->Show("Welcome to Trivexa!");
}

void WidgetDemo::TopBar(engine::Node& root, services::Toast* toast)
{
    engine::Node& back = Style::Button(root, "Back", "ui/back.png", ButtonKind::Icon);
    back.rect.Place({0, 0}, {40, 36}, {120, 120});
    ToastOnClick(back, toast, "Back pressed");
    // BackControl registers with UIManager::Instance when it wakes, which is why Build adds the
    // UIManager before calling TopBar.
    root.Add<BackControl>(back);
    engine::Node& sound = Style::Button(root, "Sound", "ui/sound_on.png", ButtonKind::Icon);
    // Anchored to the right edge, so the negative offset moves the button inwards.
    sound.rect.Place({1, 0}, {-40, 36}, {120, 120});
    ToastOnClick(sound, toast, "Sound switched");

    engine::Node& counters = root.AddChild("Counters");
    // The margins of 180 clear the buttons on both sides, which reach 40 + 120 = 160 in from the
    // edges.
    counters.rect.StretchWidth(0, 46, 100, 180, 180);
    counters.Add<ui::HorizontalLayoutGroup>().spacing = 20;
    Style::Counter(counters, "Coins", "ui/coin.png", "1250").rect.sizeDelta.x = 220;
    Style::Counter(counters, "Lives", "ui/life.png", "5").rect.sizeDelta.x = 160;
    Style::Counter(counters, "Hints", "ui/hint.png", "3").rect.sizeDelta.x = 160;
}

// Stacks three items from the top: the title ends at 176 + 170 = 346, the heading runs from 350 to
// 430, and the caption starts right there.
void WidgetDemo::Header(engine::Node& root)
{
    Style::Picture(root, "Title", "ui/title.png").rect.Place({0.5f, 0}, {0, 176}, {450, 170});
    Style::Label(root, "Heading", "Widget demo", Style::kHeadingSize).rect.StretchWidth(0, 350, 80, 60, 60);
    engine::Node& caption = Style::Label(root, "Caption", "Every control of the game, ₹ and $ included",
                                         Style::kSmallSize, Style::Color::Hex(0xFFFFFF, 215), false);
    caption.rect.StretchWidth(0, 430, 46, 60, 60);
}

// The card covers 500 to 1150 from the top, which leaves 26 units before the Actions column at
// 1176.
void WidgetDemo::QuestionCard(engine::Node& root, services::Toast* toast)
{
    engine::Node& card = Style::Panel(root, "Card");
    card.rect.StretchWidth(0, 500, 650, 50, 50);

    engine::Node& question =
        Style::Label(card, "Question", "Which planet is known as the Red Planet?", 52, Style::kTextDark);
    question.rect.StretchWidth(0, 36, 150, 50, 50);
    question.Require<ui::Text>().minFontSize = 36;

    engine::Node& answers = card.AddChild("Answers");
    answers.rect.StretchWidth(0, 200, 290, 30, 30);
    auto& grid = answers.Add<ui::GridLayoutGroup>();
    // Four answers in two columns make two rows: 2 * 130 + 26 = 286, which fits the 290 given to
    // the node above.
    grid.cellSize = {420, 130};
    grid.cellSpacing = {26, 26};
    grid.columns = 2;
    // The name serves as both node name and label, so the lookup of "Saturn" below depends on this
    // table.
    const struct {
        const char* name;
        ButtonKind kind;
    } choices[] = {{"Mars", ButtonKind::AnswerRight},
                   {"Venus", ButtonKind::AnswerWrong},
                   {"Jupiter", ButtonKind::AnswerNeutral},
                   {"Saturn", ButtonKind::AnswerNeutral}};
    for (const auto& choice : choices) {
        engine::Node& answer = Style::Button(answers, choice.name, choice.name, choice.kind);
        ToastOnClick(answer, toast, std::string("You chose ") + choice.name);
    }
    // Set by hand, so the pressed look shows without a touch.
    answers.At("Saturn").Require<ui::Button>().pressed = true;

    Style::Label(card, "Progress", "Level 3   7 / 10", Style::kSmallSize, Style::kTextMuted)
        .rect.StretchWidth(1, -96, 44, 50, 50);
    // The fill of 0.7 matches the 7 / 10 written in the label above; the two are set separately
    // and must be changed together.
    Style::ProgressBar(card, "Bar", 0.7f).rect.StretchWidth(1, -36, 44, 50, 50);
}

// The two rows and the gap fill the column exactly: 150 + 24 + 126 = 300. A taller row needs a
// taller column, and the inputs below start only 20 units after it.
void WidgetDemo::Actions(engine::Node& root, services::Toast* toast)
{
    engine::Node& column = root.AddChild("Actions");
    column.rect.StretchWidth(0, 1176, 300, 0, 0);
    column.Add<ui::VerticalLayoutGroup>().spacing = 24;
    engine::Node& top = column.AddChild("Top");
    top.rect.sizeDelta.y = 150;
    top.Add<ui::HorizontalLayoutGroup>();
    engine::Node& play = Style::Button(top, "Play", "PLAY", ButtonKind::Primary);
    play.rect.sizeDelta.x = 600;
    ToastOnClick(play, toast, "Let's play!");

    engine::Node& row = column.AddChild("Row");
    row.rect.sizeDelta.y = 126;
    row.Add<ui::HorizontalLayoutGroup>().spacing = 30;
    engine::Node& settings = Style::Button(row, "Settings", "SETTINGS", ButtonKind::Secondary);
    settings.rect.sizeDelta.x = 400;
    ToastOnClick(settings, toast, "Settings");
    engine::Node& locked = Style::Button(row, "Locked", "LOCKED", ButtonKind::Primary);
    locked.rect.sizeDelta.x = 400;
    // Shows the disabled look; this button also gets no toast listener.
    locked.Require<ui::Button>().interactable = false;
}

void WidgetDemo::Inputs(engine::Node& root)
{
    engine::Node& row = root.AddChild("Inputs");
    row.rect.StretchWidth(0, 1496, 116, 50, 50);
    row.Add<ui::HorizontalLayoutGroup>().spacing = 30;
    // Two boxes of 475 and the gap of 30 take 980 units of the row.
    Style::InputBox(row, "Mobile", "Mobile number").rect.sizeDelta.x = 475;
    engine::Node& typed = Style::InputBox(row, "Name", "Your name");
    typed.rect.sizeDelta.x = 475;
    auto& field = typed.Require<ui::InputField>();
    // Text and focus are set directly, so this box looks as if someone were typing in it while the
    // other stays untouched.
    field.text = "Asha";
    field.focused = true;
}

// Places its items against the bottom edge, so the negative vertical offsets move them up.
void WidgetDemo::Pictures(engine::Node& root, const std::string& assetsDir)
{
    engine::Node& tiles = root.AddChild("Tiles");
    // Six tiles in three columns make two rows, and 2 * 110 + 16 = 236 is the height given here.
    tiles.rect.Place({0, 1}, {40, -36}, {400, 236});
    auto& grid = tiles.Add<ui::GridLayoutGroup>();
    grid.cellSize = {110, 110};
    grid.cellSpacing = {16, 16};
    grid.columns = 3;
    // The number picks the picture file and also keeps the node names distinct.
    for (int number : {3, 4, 5, 9, 12, 14}) {
        Style::Picture(tiles, "Tile" + std::to_string(number), "ui/SubLevelScreen/" + std::to_string(number) + ".png");
    }

    engine::Node& raw = root.AddChild("Downloaded");
    raw.rect.Place({0.5f, 1}, {10, -50}, {200, 200});
    auto& picture = raw.Add<ui::RawImage>();
    // Decoded from a file on disk at run time, unlike the other pictures here, which are given by
    // sprite name.
    picture.texture = LoadPng(assetsDir + "/ui/SubLevelScreen/6.png");
    picture.raycastTarget = false;

    engine::Node& clock = root.AddChild("CoolDown");
    clock.rect.Place({1, 1}, {-250, -90}, {170, 170});
    auto& ring = clock.Add<ui::Image>();
    ring.color = Style::kAccent;
    // Half of the 170 side, which turns the square into a disc.
    ring.cornerRadius = 85;
    ring.fillMethod = ui::FillMethod::Radial;
    // Agrees with the "0 : 42" label below, as 42 of 60 seconds is 0.7.
    ring.fillAmount = 0.7f;
    Style::Picture(clock, "Icon", "ui/hourglass.png").rect.Stretch(30, 30, 30, 30);
    Style::Label(root, "CoolDownText", "0 : 42", 40).rect.Place({1, 1}, {-250, -30}, {170, 56});

    engine::Node& heart = Style::Picture(root, "LifeEmpty", "ui/life_256.png");
    heart.rect.Place({1, 1}, {-40, -110}, {170, 170});
    // The darkened picture stays whole as the empty heart, while its child draws the same picture
    // over it, cut to the filled part.
    heart.Require<ui::Image>().color = Style::Color::Hex(0x2B2250, 90);
    engine::Node& filled = Style::Picture(heart, "Fill", "ui/life_256.png");
    filled.rect.Stretch();
    auto& image = filled.Require<ui::Image>();
    image.fillMethod = ui::FillMethod::Vertical;
    // Has to match the "60%" label, which is plain text and not derived from this value.
    image.fillAmount = 0.6f;
    Style::Label(root, "LifeText", "60%", 40).rect.Place({1, 1}, {-40, -30}, {170, 56});
}
