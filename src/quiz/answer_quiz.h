#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "quiz/answer_look.h"

// What the picture and the text quiz share: a question with four answers in a rotated order,
// taps guarded while an answer is shown, a life per wrong answer, the bomb that hides wrong
// answers and the hint that answers. Questions follow the category's running count, so a
// category walks its list in order across levels and visits, then wraps to the start.
class AnswerQuiz : public engine::Behaviour {
public:
    AnswerLook normalSprite;
    AnswerLook rightSprite;
    AnswerLook wrongSprite;
    // Each text's parent is its button; the buttons are the children of one container,
    // in display order.
    ui::Text* ans1 = nullptr;
    ui::Text* ans2 = nullptr;
    ui::Text* ans3 = nullptr;
    ui::Text* ans4 = nullptr;
    ui::Button* bomb = nullptr;
    ui::Button* hint = nullptr;

    void OnShown() override;
    void OnHidden() override;

    void OnClick_Answer(ui::Text& answer);
    void OnClick_Bomb();
    void OnClick_Hint();
    void ChangeQuestion();
    void RandomGenerate(int max);
    engine::Routine RightAnswer(ui::Image* img);
    engine::Routine WrongAnswer(ui::Image* img);

    // The answer buttons in display order.
    std::vector<engine::Node*> AnswerButtons() const;

protected:
    // Takes the category's list; returns its length.
    virtual int TakeQuestions(int category) = 0;
    // Fills questionList, correctAnswer and the style's own fields from question questionNo.
    virtual void QuestionList() = 0;
    virtual void BeforeQuestion() {}
    // Shows what the question asks (a picture, a text).
    virtual void ShowQuestion() = 0;
    // Whether a bomb that stopped at position p (1-based; 4 when it hid nothing) answers.
    virtual bool BombAnswers(int p) const = 0;
    virtual void RaiseLevelDetail() = 0;

    int questionNo = -1;
    std::vector<std::string> questionList;
    std::string correctAnswer;

private:
    std::array<ui::Text*, 4> Answers() const { return {ans1, ans2, ans3, ans4}; }
    ui::Text* TextOf(const engine::Node& button) const;
    // Runs the tap on the first answer that is right; nothing when none is.
    void AnswerRight();

    std::vector<int> randNum;
    int questionLenght = 0;
    bool isWorking = true;
};
