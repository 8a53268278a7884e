/*
 * Drives a quiz with four answer buttons, leaving the question data and its display to the derived
 * class. ChangeQuestion deals a question, OnClick_Answer judges a tap, and RightAnswer or
 * WrongAnswer plays the outcome over time. The bomb and the hint end in the same OnClick_Answer,
 * so they obey the same rules as a tap. isWorking is the shared gate: it closes when an answer is
 * taken and opens again after a wrong one or with the next question.
 */
#include "quiz/answer_quiz.h"

#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/random_source.h"
#include "quiz/play_area.h"
#include "screens/sub_level_screen.h"

void AnswerQuiz::OnShown()
{
    bomb->AddListener([this] { OnClick_Bomb(); });
    hint->AddListener([this] { OnClick_Hint(); });
    const int category = SubLevelScreen::selectMainLevel;
    questionLenght = TakeQuestions(PlayArea::whichQuestion);
    // One below the stored value, since ChangeQuestion adds one before reading; a value at or past
    // the end wraps to the first question.
    questionNo = DatabaseEntity::Get_CompletedSubQuestionValue(category) - 1;
    ChangeQuestion();
}

void AnswerQuiz::OnHidden()
{
    CloudSave::PostAllData();
    bomb->RemoveAllListeners();
    hint->RemoveAllListeners();
}

void AnswerQuiz::ChangeQuestion()
{
    if (questionLenght <= 0) {
        engine::Log::Error("no questions for category " + std::to_string(PlayArea::whichQuestion));
        // The last category's question must not stay answerable here.
        for (engine::Node* button : AnswerButtons()) button->Hide();
        return;
    }
    BeforeQuestion();
    PlayArea::QuestionCounter();
    isWorking = true;
    questionList.clear();
    RandomGenerate(4);
    questionNo = questionNo + 1 < questionLenght ? questionNo + 1 : 0;
    // Must follow the step of questionNo and come before the texts are set, as it fills
    // questionList and the right answer for that index.
    QuestionList();
    for (engine::Node* button : AnswerButtons()) {
        // Wrong answers and bombs hide buttons, and looks stay painted, so both are reset for each
        // question.
        button->Show();
        normalSprite.ApplyTo(button->Require<ui::Image>());
    }
    ShowQuestion();
    auto answers = Answers();
    for (std::size_t i = 0; i < answers.size(); ++i)
        answers[i]->text = questionList.at(static_cast<std::size_t>(randNum[i]));
}

// Rotates the order instead of shuffling it: with max 4 and a first of 2 the result is 2, 3, 0, 1.
// Each index appears exactly once.
void AnswerQuiz::RandomGenerate(int max)
{
    randNum.clear();
    const int first = engine::RandomSource::Range(0, max);
    for (int i = first; i < max; ++i) randNum.push_back(i);
    for (int i = 0; i < first; ++i) randNum.push_back(i);
}

void AnswerQuiz::OnClick_Answer(ui::Text& answer)
{
    if (!isWorking) return;
    // Closed before the pause in either routine, so a quick second tap cannot be judged as well.
    isWorking = false;
    if (DatabaseEntity::life() <= 0) {
        UIManager::Instance->EnergyScreeen->Show();
        // No answer was judged, so the buttons must work again once the player has lives.
        isWorking = true;
        return;
    }
    // The look belongs to the button, which is the parent of the answer's text.
    ui::Image* img = &answer.node().Parent()->Require<ui::Image>();
    if (answer.text == correctAnswer)
        StartCoroutine(RightAnswer(img));
    else
        StartCoroutine(WrongAnswer(img));
}

engine::Routine AnswerQuiz::RightAnswer(ui::Image* img)
{
    co_await engine::WaitForSeconds{UIManager::animDuration};
    SoundManager::Play_CorrectAnswer();
    rightSprite.ApplyTo(*img);
    const bool levelDone = PlayArea::RecordRightAnswer();
    RaiseLevelDetail();
    if (levelDone) {
        UIManager::Instance->Interstitial();
        co_await engine::WaitForSeconds{0.5f};
        UIManager::Instance->CompleteScreeen->Show();
        co_return;
    }
    co_await engine::WaitForSeconds{1.0f};
    ChangeQuestion();
}

// The life goes only after the first pause, together with the wrong look. The button is then
// hidden so it cannot be chosen twice, and only after that do taps count again.
engine::Routine AnswerQuiz::WrongAnswer(ui::Image* img)
{
    co_await engine::WaitForSeconds{UIManager::animDuration};
    SoundManager::Play_WrongAnswer();
    wrongSprite.ApplyTo(*img);
    DatabaseEntity::set_life(DatabaseEntity::life() - 1);
    PlayArea::TextUpdate();
    co_await engine::WaitForSeconds{0.5f};
    img->node().Hide();
    isWorking = true;
}

void AnswerQuiz::OnClick_Bomb()
{
    if (!PlayArea::CanUseLifeline("Bomb", DatabaseEntity::bomb())) return;
    DatabaseEntity::set_bomb(DatabaseEntity::bomb() - 1);
    PlayArea::TextUpdate();
    SoundManager::Play_ButtonClick();
    auto buttons = AnswerButtons();
    // Keeps this value when no wrong answer is left to hide: 4 buttons give 4, which AnsQueArea
    // also takes as a reason to answer.
    int p = static_cast<int>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        ui::Text* text = TextOf(*buttons[i]);
        // Passes over buttons already hidden, so repeated bombs move on to the next wrong answer.
        if (buttons[i]->ActiveSelf() && text && text->text != correctAnswer) {
            buttons[i]->Hide();
            // Counted from 1. With the right answer on button 1, the first bomb hides button 2 and
            // gives 2; the second hides button 3 and gives 3, where the text quiz answers by
            // itself.
            p = static_cast<int>(i) + 1;
            break;
        }
    }
    engine::Log::Write(std::to_string(p));
    if (BombAnswers(p)) AnswerRight();
}

void AnswerQuiz::OnClick_Hint()
{
    if (!PlayArea::CanUseLifeline("Hint", DatabaseEntity::hint())) return;
    DatabaseEntity::set_hint(DatabaseEntity::hint() - 1);
    SoundManager::Play_ButtonClick();
    PlayArea::TextUpdate();
    AnswerRight();
}

// Taps the button whose text matches, so lives and isWorking are still checked. It stops at the
// first match.
void AnswerQuiz::AnswerRight()
{
    for (ui::Text* answer : Answers()) {
        if (answer->text == correctAnswer) {
            OnClick_Answer(*answer);
            return;
        }
    }
}

std::vector<engine::Node*> AnswerQuiz::AnswerButtons() const
{
    std::vector<engine::Node*> buttons;
    // Each text sits in a button and the buttons share one container, so two steps up from the
    // first answer reaches them all, in child order.
    engine::Node& container = *ans1->node().Parent()->Parent();
    for (const auto& child : container.Children()) buttons.push_back(child.get());
    return buttons;
}

// Finds the text whose direct parent is this button; nullptr tells the bomb to skip a child that
// holds no answer.
ui::Text* AnswerQuiz::TextOf(const engine::Node& button) const
{
    for (ui::Text* answer : Answers()) {
        if (answer->node().Parent() == &button) return answer;
    }
    return nullptr;
}
