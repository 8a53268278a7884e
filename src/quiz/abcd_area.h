#pragma once

#include <string>
#include <vector>

#include "data/alphabate_entity.h"
#include "platform/engine/action.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/engine/node_handle.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "quiz/answer_look.h"
#include "quiz/quiz_picture.h"

// The spelling quiz: a picture, one slot per letter of its word and letter buttons holding the
// word's letters among random extra ones. Tapping a letter fills the first empty slot, tapping
// a slot gives its letter back. A full row is checked after every letter tap, so a wrong full
// row costs a life at every further tap. The bomb disables extra letters in position order,
// the hint places the next letter of the word.
class AbcdArea : public engine::Behaviour {
public:
    static engine::Action<> SetLevelDetail;

    // Templates: a button whose first child is its text.
    const engine::Node* AddfieldTemplate = nullptr;
    const engine::Node* AbcdTemplate = nullptr;
    // Slot i is child i of Addfield; letter position i is child i of Abcd.
    engine::Node* Addfield = nullptr;
    engine::Node* Abcd = nullptr;
    ui::RawImage* img = nullptr;
    ui::Button* bomb = nullptr;
    ui::Button* hint = nullptr;
    engine::Node* loadingObject = nullptr;
    // A full row that spells the wrong word flashes its slots in the wrong look, with the
    // mark that a life went, so each life it costs is seen to go.
    AnswerLook slotLook;
    AnswerLook wrongSlotLook;
    engine::Node* lifeLostMark = nullptr;
    static constexpr float WrongFlashSeconds = 0.6f;

    // For each letter k of the word, the letter position that holds it.
    std::vector<int> randNum;
    // For each letter position, a character code (word letters) or a letter number 1..26.
    std::vector<int> alphabet;

    void Awake() override;
    void OnShown() override;
    void OnHidden() override;

    void OnClick_Alphabate(engine::Node& g);
    void OnClick_Empty(engine::Node& g);
    void OnClick_Bomb();
    void OnClick_Hint();
    void ChangeQuestion();
    void RandomGenerate(std::vector<int>& num, int num1, int num2, int max);
    void SetAlphabateOnRandom();
    engine::Routine DoneLevel();

    // The slot that received the last placed letter; nullptr when none holds one.
    engine::Node* LastFilledSlot() const;

    // Letter buttons for a word of `length` letters.
    static int LetterCount(int length);
    // The character a letter position shows for its value.
    static char LetterOf(int value);

private:
    void TakeQuestions(int category);
    void RemoveWord();
    void DealLetters();
    void CheckWord();
    void ShowWrongRow();
    engine::Routine EndWrongFlash(int flash);
    void LookSlots(const AnswerLook& look);
    std::string Spelled() const;
    static std::string& TextOf(engine::Node& button);
    static void SetTappable(engine::Node& button, bool tappable);

    int questionNo = -1;
    std::vector<int> removeNum;
    // Placed letters in order: the letter button each came from and the slot it went to.
    std::vector<engine::NodeHandle> rememberABCD;
    std::vector<engine::NodeHandle> rememberEmpty;
    std::vector<AlphabateEntity> que;
    std::string imagePath;
    int questionLenght = 0;
    std::string answer;
    std::string imgName;
    bool isDone = false;
    int removeCounter = 0;
    int wrongFlashes_ = 0;
    QuizPicture picture_;
};
