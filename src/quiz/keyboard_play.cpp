/*
 * Turns a key name into a tap on a button that is already on the play screen, so keys run the
 * buttons' own handlers and hold no game state of their own. OnKey sorts the key, the shown quiz
 * decides what a letter means, and Press hands the chosen button to the event system.
 */
#include "quiz/keyboard_play.h"

#include <cctype>

#include "platform/engine/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "quiz/abcd_area.h"
#include "quiz/answer_quiz.h"

void KeyboardPlay::OnKey(const std::string& key)
{
    if (!node().IsShown()) return;
    if (key == "Ctrl+B") return Press(bomb->node());
    if (key == "Ctrl+H") return Press(hint->node());
    if (key == "Backspace") return TakeBackLetter();
    if (key.size() != 1) return;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    // The digit becomes a position counted from 0: "3" gives 2, the third button in display order.
    if (c >= '1' && c <= '4') return PressAnswer(c - '1');
    if (c < 'A' || c > 'Z') return;
    // The spelling quiz takes letters first, so plain B and H reach the bomb and hint only when it
    // is not shown.
    if (SpellingShown()) return PressLetter(c);
    if (!ShownAnswerQuiz()) return;
    if (c == 'B') Press(bomb->node());
    if (c == 'H') Press(hint->node());
}

AnswerQuiz* KeyboardPlay::ShownAnswerQuiz() const
{
    for (AnswerQuiz* quiz : {pictureQuiz, textQuiz}) {
        if (quiz && quiz->node().IsShown()) return quiz;
    }
    return nullptr;
}

bool KeyboardPlay::SpellingShown() const { return spellingQuiz && spellingQuiz->node().IsShown(); }

void KeyboardPlay::PressAnswer(int position)
{
    AnswerQuiz* quiz = ShownAnswerQuiz();
    if (!quiz) return;
    auto buttons = quiz->AnswerButtons();
    if (position < static_cast<int>(buttons.size())) Press(*buttons[static_cast<std::size_t>(position)]);
}

void KeyboardPlay::PressLetter(char letter)
{
    for (const auto& child : spellingQuiz->Abcd->Children()) {
        engine::Node& button = *child;
        auto* control = button.Get<ui::Button>();
        const std::string& shows = button.Child(0).Require<ui::Text>().text;
        // With two buttons showing A, a first one that is hidden or not interactable is passed
        // over and the second is pressed.
        if (button.IsShown() && control && control->interactable && shows == std::string(1, letter)) {
            Press(button);
            return;
        }
    }
}

void KeyboardPlay::TakeBackLetter()
{
    if (!SpellingShown()) return;
    if (engine::Node* slot = spellingQuiz->LastFilledSlot()) Press(*slot);
}

void KeyboardPlay::Press(engine::Node& button)
{
    // Refused presses (hidden, disabled, covered) are simply not made.
    ui::EventSystem::TapButton(engine::Scene::Current(), button);
}
