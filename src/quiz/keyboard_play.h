#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/ui/button.h"

class AbcdArea;
class AnswerQuiz;

// Desktop keys for the play screen, pressing the same buttons a finger would (a hidden,
// disabled or covered button ignores the key):
//   "1".."4"   the answer buttons in display order (picture and text quiz);
//   "A".."Z"   the first tappable letter button showing that letter (spelling quiz);
//   "Backspace" takes back the last placed letter (spelling quiz);
//   "B", "H"   bomb and hint in the picture and text quiz, where letters spell nothing;
//   "Ctrl+B", "Ctrl+H" bomb and hint in every style, as B and H spell in the spelling quiz.
class KeyboardPlay : public engine::Behaviour {
public:
    // Set by the layout.
    AnswerQuiz* pictureQuiz = nullptr;
    AnswerQuiz* textQuiz = nullptr;
    AbcdArea* spellingQuiz = nullptr;
    ui::Button* bomb = nullptr;
    ui::Button* hint = nullptr;

    void OnKey(const std::string& key);

private:
    AnswerQuiz* ShownAnswerQuiz() const;
    bool SpellingShown() const;
    void PressAnswer(int position);
    void PressLetter(char letter);
    void TakeBackLetter();
    static void Press(engine::Node& button);
};
