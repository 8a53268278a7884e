/*
 * Builds the play screen: a header, the lifeline keys, three quiz areas and a short notice. The
 * three areas share one space and start hidden; each gets its own quiz component, while all of
 * them share the same bomb and hint buttons. Those buttons therefore have to exist before any area
 * is built. PlayArea receives the area nodes and the counter texts, and KeyboardPlay receives the
 * quizzes and the two lifeline buttons.
 */
#include "scene/play_area_layout.h"

#include "game/back_control.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "quiz/abcd_area.h"
#include "quiz/ans_que_area.h"
#include "quiz/keyboard_play.h"
#include "quiz/letter_grid.h"
#include "quiz/play_area.h"
#include "quiz/question_area.h"
#include "scene/style.h"

namespace {

constexpr float kAnswerWidth = 940;
constexpr float kAnswerHeight = 124;
constexpr float kAnswerGap = 16;

ui::Text& TextAt(engine::Node& node, const char* path) { return node.At(path).Require<ui::Text>(); }

ui::Button& ButtonOf(engine::Node& node) { return node.Require<ui::Button>(); }

// Sets only face, text and mark; the outline fields keep the defaults of AnswerLook unless the
// caller changes them.
AnswerLook Look(engine::Color face, engine::Color text, const char* mark)
{
    AnswerLook look;
    look.face = face;
    look.text = text;
    look.mark = mark;
    return look;
}

// Only the normal look has an outline and no mark; the right and wrong looks tell themselves apart
// by face colour and by a tick or cross.
void SetLooks(AnswerQuiz& quiz)
{
    quiz.normalSprite = Look(Style::kPanel, Style::kTextDark, "");
    quiz.normalSprite.outline = engine::Color::Hex(0xDCD5F5);
    quiz.normalSprite.outlineWidth = 4;
    quiz.rightSprite = Look(Style::kRight, Style::kTextLight, "ui/tick.png");
    quiz.wrongSprite = Look(Style::kWrong, Style::kTextLight, "ui/cross.png");
}

// "Answers/Answer1".."Answer4", fixed places so a hidden answer leaves its gap.
void AnswerButtons(engine::Node& style, AnswerQuiz& quiz, float top)
{
    engine::Node& answers = style.AddChild("Answers");
    // Four buttons and three gaps: 4 * 124 + 3 * 16 = 544.
    answers.rect.StretchWidth(0, top, 4 * kAnswerHeight + 3 * kAnswerGap);
    ui::Text* texts[4] = {};
    for (int i = 0; i < 4; ++i) {
        engine::Node& button = Style::Button(answers, "Answer" + std::to_string(i + 1), "", ButtonKind::AnswerNeutral);
        // Each answer starts 140 below the one before, at 0, 140, 280 and 420, so the last ends
        // exactly at the bottom of the 544-high box.
        button.rect.Place({0.5f, 0}, {0, i * (kAnswerHeight + kAnswerGap)}, {kAnswerWidth, kAnswerHeight});
        button.At("Label").rect.Stretch(60, 8, 130, 8);
        // The mark sits on a white disc so a red cross still stands out on the red face.
        engine::Node& mark = Style::Panel(button, "Mark");
        mark.rect.Place({1, 0.5f}, {-50, 0}, {104, 104});
        // Half of the 104 side, which turns the square panel into a disc.
        mark.Require<ui::Image>().cornerRadius = 52;
        mark.Require<ui::Image>().shadow = 0;
        Style::Picture(mark, "Icon", "ui/tick.png").rect.Stretch(12, 12, 12, 12);
        mark.Hide();
        // The handler passes this text component itself to the quiz, which is also what ans1 to
        // ans4 point at. Capturing the reference binds the lambda to the component, not to the
        // loop's local name, so the component must live as long as the button.
        ui::Text& text = TextAt(button, "Label");
        texts[i] = &text;
        ButtonOf(button).AddListener([&quiz, &text] { quiz.OnClick_Answer(text); });
    }
    quiz.ans1 = texts[0];
    quiz.ans2 = texts[1];
    quiz.ans3 = texts[2];
    quiz.ans4 = texts[3];
    SetLooks(quiz);
}

// A white card holding the question's picture and, until it arrives, a loading sign.
engine::Node& PictureCard(engine::Node& style, float top, float size, ui::RawImage*& img, engine::Node*& loading)
{
    // `img` and `loading` are references to pointers, so a caller passes its quiz's fields and
    // they are set here directly.
    engine::Node& card = Style::Panel(style, "Picture");
    card.rect.Place({0.5f, 0}, {0, top}, {size, size});
    engine::Node& picture = card.AddChild("Image");
    // Leaves a white border of 30 on each side: a 560 card holds a 500 picture.
    picture.rect.Place({0.5f, 0.5f}, {0, 0}, {size - 60, size - 60});
    img = &picture.Add<ui::RawImage>();
    img->raycastTarget = false;
    engine::Node& sign = card.AddChild("Loading");
    sign.rect.Stretch();
    Style::Picture(sign, "Icon", "ui/hourglass.png").rect.Place({0.5f, 0.5f}, {0, -40}, {140, 140});
    Style::Label(sign, "Text", "Loading...", Style::kBodySize, Style::kTextMuted)
        .rect.Place({0.5f, 0.5f}, {0, 90}, {500, 70});
    loading = &sign;
    return card;
}

// The insets of 200 match their neighbours: the header ends at 40 + 150 = 190, and the lifelines
// take 190 plus a margin of 10 at the bottom.
engine::Node& StylePanel(engine::Node& screen, const char* name)
{
    engine::Node& style = screen.AddChild(name);
    // Between the header and the lifelines along the bottom.
    style.rect.Stretch(0, 200, 0, 200);
    style.Hide();
    return style;
}

// The card spans 20 to 580 and the answers begin at 600, the same height as in TextQuiz, so the
// answers keep their place from one kind of question to the other.
QuestionArea& PictureQuiz(engine::Node& screen, ui::Button& bomb, ui::Button& hint)
{
    engine::Node& style = StylePanel(screen, "QuestionArea");
    auto& quiz = style.Add<QuestionArea>();
    PictureCard(style, 20, 560, quiz.img, quiz.loadingObject);
    AnswerButtons(style, quiz, 600);
    quiz.bomb = &bomb;
    quiz.hint = &hint;
    return quiz;
}

AnsQueArea& TextQuiz(engine::Node& screen, ui::Button& bomb, ui::Button& hint)
{
    engine::Node& style = StylePanel(screen, "AnsQueArea");
    auto& quiz = style.Add<AnsQueArea>();
    engine::Node& card = Style::Panel(style, "Question");
    card.rect.Place({0.5f, 0}, {0, 20}, {kAnswerWidth, 550});
    engine::Node& text = Style::Label(card, "Text", "", Style::kHeadingSize, Style::kTextDark);
    text.rect.Stretch(50, 40, 50, 40);
    // Long questions may shrink to this size to stay inside the card.
    text.Require<ui::Text>().minFontSize = 34;
    quiz.question = &text.Require<ui::Text>();
    AnswerButtons(style, quiz, 600);
    quiz.bomb = &bomb;
    quiz.hint = &hint;
    return quiz;
}

// A slot or letter template: a button whose first child is its text.
engine::Node& LetterTemplate(engine::Node& templates, const char* name, engine::Color face, engine::Color text)
{
    engine::Node& button = templates.AddChild(name);
    auto& image = button.Add<ui::Image>();
    image.color = face;
    image.cornerRadius = 24;
    image.shadow = 8;
    button.Add<ui::Button>();
    // Must stay the first child that is added, since the template's text is expected there.
    engine::Node& label = Style::Label(button, "Text", "", 60, text);
    label.rect.Stretch();
    auto& caption = label.Require<ui::Text>();
    // A caption stays on one line and shrinks, down to 24, instead of breaking.
    caption.wrap = false;
    caption.minFontSize = 24;
    return button;
}

// `columns` and `cell` are upper limits, not fixed sizes. On a 1080-wide screen the box is 1000
// wide: seven cells of 130 with six gaps of 14 take 994 and fit, while nine of 120 would take
// 1192, so a full row of nine needs smaller cells.
engine::Node& LetterBox(engine::Node& style, const char* name, float top, float height, int columns, float cell)
{
    engine::Node& box = style.AddChild(name);
    box.rect.StretchWidth(0, top, height, 40, 40);
    auto& grid = box.Add<LetterGrid>();
    grid.maxColumns = columns;
    grid.maxCell = cell;
    grid.spacing = 14;
    return box;
}

// "LifeLost": the red pill that tells a wrong row has cost a life.
engine::Node& LifeLostMark(engine::Node& style)
{
    engine::Node& mark = Style::Panel(style, "LifeLost", Style::kWrong);
    // Spans 440 to 536, over the lower right of the picture and just above the letter slots that
    // start at 546.
    mark.rect.Place({1, 0}, {-40, 440}, {300, 96});
    mark.Require<ui::Image>().raycastTarget = false;
    Style::Picture(mark, "Icon", "ui/life.png").rect.Place({0, 0.5f}, {20, 0}, {70, 70});
    Style::Label(mark, "Text", "-1 life", Style::kBodySize).rect.Stretch(100, 0, 20, 0);
    mark.Hide();
    return mark;
}

AbcdArea& SpellingQuiz(engine::Node& screen, ui::Button& bomb, ui::Button& hint)
{
    engine::Node& style = StylePanel(screen, "AbcdArea");
    auto& quiz = style.Add<AbcdArea>();
    // The card holds the 512-pixel pictures at their own size.
    PictureCard(style, 20, 520, quiz.img, quiz.loadingObject);
    // Room for the longest words under a notch as well as on a display without one.
    quiz.Addfield = &LetterBox(style, "Addfield", 546, 280, 9, 120);
    // The slots end at 546 + 280 = 826, so only 6 separate the two boxes; a change in one's height
    // has to move the other.
    quiz.Abcd = &LetterBox(style, "Abcd", 832, 362, 7, 130);
    engine::Node& templates = style.AddChild("Templates");
    // The shared parent is hidden rather than each template, so the templates' own shown state
    // stays as built.
    templates.Hide();
    quiz.AddfieldTemplate = &LetterTemplate(templates, "Slot", Style::kPanelAlt, Style::kTextDark);
    quiz.AbcdTemplate = &LetterTemplate(templates, "Letter", Style::kSecondary, Style::kTextLight);
    // Same colours as the "Slot" template above. Change them together, or a slot put back to its
    // normal look would differ from a fresh one.
    quiz.slotLook = {Style::kPanelAlt, Style::kTextDark};
    quiz.wrongSlotLook = {Style::kWrong, Style::kTextLight};
    quiz.lifeLostMark = &LifeLostMark(style);
    quiz.bomb = &bomb;
    quiz.hint = &hint;
    return quiz;
}

// "Header": back key, lives, coins and the level's progress.
void Header(engine::Node& screen, PlayArea& play)
{
    engine::Node& header = screen.AddChild("Header");
    header.rect.StretchWidth(0, 40, 150, 30, 30);
    engine::Node& back = Style::Button(header, "Back", "ui/back.png", ButtonKind::Icon);
    back.rect.Place({0, 0.5f}, {0, 0}, {Style::kIconButtonSize, Style::kIconButtonSize});
    ButtonOf(back).AddListener([&play] { play.OnClick_Back(); });
    // The back control sits on the screen, not on the header, and is given the back key's node.
    screen.Add<BackControl>(back);

    engine::Node& lives = Style::Counter(header, "Lives", "ui/life.png", "0");
    // Lives take 190 to 410 and coins 440 to 680, measured from the header's left edge; the
    // progress counter hangs from the right edge instead.
    lives.rect.Place({0, 0.5f}, {190, 0}, {220, 100});
    engine::Node& coins = Style::Counter(header, "Coins", "ui/coin.png", "0");
    coins.rect.Place({0, 0.5f}, {440, 0}, {240, 100});
    engine::Node& progress = Style::Counter(header, "Progress", "ui/star.png", "0/0");
    progress.rect.Place({1, 0.5f}, {0, 0}, {250, 100});
    play.lifeText = &TextAt(lives, "Value");
    play.coinText = &TextAt(coins, "Value");
    play.levelDetailText = &TextAt(progress, "Value");
}

// A lifeline key with its count in a badge: "Lifelines/Bomb/Count".
engine::Node& Lifeline(engine::Node& row, const char* name, const char* icon, float x)
{
    engine::Node& button = Style::Button(row, name, icon, ButtonKind::Icon);
    button.rect.Place({0.5f, 0.5f}, {x, 0}, {170, 170});
    // The badge goes under the key's own node, which is reached again through the row by its name.
    engine::Node& badge = Style::Panel(row.At(name), "Badge", Style::kAccent);
    badge.rect.Place({1, 0}, {-10, 10}, {84, 64});
    badge.Require<ui::Image>().cornerRadius = 32;
    badge.Require<ui::Image>().raycastTarget = false;
    engine::Node& count = Style::Label(button, "Count", "0", 40, Style::kTextDark);
    // Copying the rectangle works because the count and the badge are children of the same key.
    // The count is a sibling added after the badge, so it lies on top and its path stays
    // "Bomb/Count".
    count.rect = badge.rect;
    count.Require<ui::Text>().wrap = false;
    return button;
}

// Hands the two buttons back through `bomb` and `hint`, so that the quiz areas can share them.
void Lifelines(engine::Node& screen, PlayArea& play, ui::Button*& bomb, ui::Button*& hint)
{
    engine::Node& row = screen.AddChild("Lifelines");
    row.rect.StretchWidth(1, -10, 190);
    engine::Node& bombKey = Lifeline(row, "Bomb", "ui/bomb.png", -150);
    engine::Node& hintKey = Lifeline(row, "Hint", "ui/hint.png", 150);
    play.bombText = &TextAt(bombKey, "Count");
    play.hintText = &TextAt(hintKey, "Count");
    bomb = &ButtonOf(bombKey);
    hint = &ButtonOf(hintKey);
}

// "SufficientPopUp": a short notice whose first child is its message.
void SufficientPopUp(engine::Node& screen, PlayArea& play)
{
    // Dark, so it stands apart from the white cards it lies on.
    engine::Node& popUp = Style::Panel(screen, "SufficientPopUp", engine::Color::Hex(0x2B2250, 235));
    popUp.rect.Place({0.5f, 0.5f}, {0, 0}, {860, 220});
    // Has to stay the popUp's first child, as the message is found by position.
    engine::Node& message = Style::Label(popUp, "Message", "", Style::kBodySize, Style::kTextLight);
    message.rect.Stretch(40, 20, 40, 20);
    popUp.Hide();
    play.sufficientPopUp = &popUp;
}

}  // namespace

void PlayAreaLayout::Build(engine::Node& screen)
{
    Style::ScreenBackground(screen, Backdrop::Play);
    auto& play = screen.Add<PlayArea>();
    Header(screen, play);
    // Both are null only until Lifelines sets them. The quiz builders below dereference them, so
    // that call must come first.
    ui::Button* bomb = nullptr;
    ui::Button* hint = nullptr;
    Lifelines(screen, play, bomb, hint);

    QuestionArea& picture = PictureQuiz(screen, *bomb, *hint);
    AnsQueArea& text = TextQuiz(screen, *bomb, *hint);
    AbcdArea& spelling = SpellingQuiz(screen, *bomb, *hint);
    play.questionAreaScreen = &picture.node();
    play.ansQueAreaScreen = &text.node();
    play.alphabateAreaScreen = &spelling.node();
    // Added after the quiz areas so that the notice lies over their cards.
    SufficientPopUp(screen, play);

    auto& keys = screen.Add<KeyboardPlay>();
    keys.pictureQuiz = &picture;
    keys.textQuiz = &text;
    keys.spellingQuiz = &spelling;
    keys.bomb = bomb;
    keys.hint = hint;
}
