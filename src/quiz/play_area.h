#pragma once

#include <string>

#include "data/quiz_style.h"
#include "platform/engine/action.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"

// The play screen: shows the question style of the chosen category inside itself, keeps the
// header (lives, coins, bombs, hints, the level's progress) and serves the styles: header
// refresh, the interstitial every fourth question, and the "not sufficient" pop-up.
class PlayArea : public engine::Behaviour {
public:
    using QuizStyle = ::QuizStyle;

    static PlayArea* Instance;
    // Category number (1..N of the category table) of the level being played.
    static int whichQuestion;

    // Set by the layout.
    engine::Node* questionAreaScreen = nullptr;
    engine::Node* alphabateAreaScreen = nullptr;
    engine::Node* ansQueAreaScreen = nullptr;
    // Its first child carries the message.
    engine::Node* sufficientPopUp = nullptr;
    ui::Text* lifeText = nullptr;
    ui::Text* coinText = nullptr;
    ui::Text* levelDetailText = nullptr;
    ui::Text* bombText = nullptr;
    ui::Text* hintText = nullptr;

    void Awake() override;
    void OnShown() override;
    void OnHidden() override;

    static void TextUpdate();
    void setLevelDetail();
    static void QuestionCounter();
    static void Sufficient(const std::string& name);
    // Whether a lifeline ("Bomb", "Hint") the player holds `count` of may be used now; if not,
    // tells the player why (no life left: a toast; none left: the pop-up).
    static bool CanUseLifeline(const std::string& name, int count);
    // Counts a right answer in the chosen category and level; true when it finished the level.
    static bool RecordRightAnswer();
    engine::Routine WaitForTime();
    void OnClick_Back();

    // The table's style of the category; None for numbers outside it.
    static QuizStyle StyleOf(int category);

private:
    static int questionCounter;

    void SubscribeLevelDetail(QuizStyle style);
    void UnsubscribeLevelDetail();
    engine::Node* ScreenOf(QuizStyle style) const;
    // "c/n" of the chosen level.
    static std::string Progress();

    // The shown quiz's answer channel, ended on hide and with the component.
    engine::Subscription levelDetail_;
};
