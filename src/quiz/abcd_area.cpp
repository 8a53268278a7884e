/*
 * Runs the spelling quiz from word to word. OnShown loads the category's words and ChangeQuestion
 * deals one, building new slot and letter buttons. Taps move letters between the two rows,
 * CheckWord judges a full row, and DoneLevel either ends the level or returns to ChangeQuestion.
 * The deal, the hint and the bomb all rest on randNum, which ties slot k to its letter position.
 * rememberABCD and rememberEmpty change together, since entry k of both describes one placed
 * letter.
 */
#include "quiz/abcd_area.h"

#include <algorithm>

#include "data/database.h"
#include "data/database_entity.h"
#include "game/cloud_save.h"
#include "game/sound_manager.h"
#include "game/ui_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/random_source.h"
#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"
#include "platform/ui/text.h"
#include "quiz/play_area.h"
#include "screens/sub_level_screen.h"
#include "startup/director.h"

engine::Action<> AbcdArea::SetLevelDetail;

void AbcdArea::Awake()
{
    // The action is static and outlives the scene, so its listeners would otherwise carry over
    // into the next one.
    engine::Scene::Current().AddTeardown([] { SetLevelDetail.Clear(); });
}

void AbcdArea::OnShown()
{
    // Added on each showing and removed in OnHidden; without that pairing one tap would run the
    // handler several times.
    bomb->AddListener([this] { OnClick_Bomb(); });
    hint->AddListener([this] { OnClick_Hint(); });
    TakeQuestions(PlayArea::whichQuestion);
    // One below the stored value, because ChangeQuestion steps forward before it reads: a stored 4
    // becomes 3 here and index 4 is shown.
    questionNo = DatabaseEntity::Get_CompletedSubQuestionValue(SubLevelScreen::selectMainLevel) - 1;
    questionLenght = static_cast<int>(que.size());
    ChangeQuestion();
}

void AbcdArea::OnHidden()
{
    CloudSave::PostAllData();
    bomb->RemoveAllListeners();
    hint->RemoveAllListeners();
}

void AbcdArea::TakeQuestions(int category)
{
    const CategoryEntity* entry = Database::CategoryOf(category);
    const bool mine = entry != nullptr && entry->style == QuizStyle::Spelling;
    // An unknown category or one of another style leaves the list empty, which ChangeQuestion
    // reports instead of dealing.
    que = mine ? Director::Instance->question.Spellings(entry->bank) : std::vector<AlphabateEntity>{};
    imagePath =
        services::ServiceLocator::Get().files->PersistentDataPath() + "/QuizGame/" + (mine ? entry->folder + "/" : "");
}

void AbcdArea::ChangeQuestion()
{
    if (questionLenght <= 0) {
        engine::Log::Error("no words for category " + std::to_string(PlayArea::whichQuestion));
        // The last category's word must not stay spellable here.
        RemoveWord();
        return;
    }
    loadingObject->Show();
    PlayArea::QuestionCounter();
    // A new word starts without the last one's wrong flash.
    ++wrongFlashes_;
    // Raising the counter makes a flash still waiting give up, so the mark it would have hidden is
    // hidden here.
    if (lifeLostMark) lifeLostMark->Hide();
    isDone = false;
    removeCounter = 0;
    // RandomGenerate only tops a list up to its target size, so numbers left from the last word
    // would be reused.
    alphabet.clear();
    randNum.clear();
    removeNum.clear();
    RemoveWord();
    // Goes back to the first word after the last: with 10 words, index 9 is followed by 0.
    questionNo = questionNo + 1 < questionLenght ? questionNo + 1 : 0;
    const AlphabateEntity& word = que.at(static_cast<std::size_t>(questionNo));
    answer = word.Answer;
    imgName = word.IMGName;
    picture_.Load(*this, *img, *loadingObject, imagePath + imgName);
    // The deal needs a word the letter positions can hold; the bank keeps to 1..26 letters.
    if (answer.empty() || answer.size() > 26) {
        engine::Log::Error("cannot spell a word of " + std::to_string(answer.size()) + " letters");
        return;
    }
    DealLetters();
}

// Empties both rows from the last child back. The loops rely on Destroy taking the child out of
// its parent at once.
void AbcdArea::RemoveWord()
{
    // The placed letters refer to the nodes that go now.
    rememberEmpty.clear();
    rememberABCD.clear();
    while (Addfield->ChildCount() > 0) Addfield->Child(Addfield->ChildCount() - 1).Destroy();
    while (Abcd->ChildCount() > 0) Abcd->Child(Abcd->ChildCount() - 1).Destroy();
}

// A 5-letter word gets 10 letter positions: alphabet is filled with 10 different letter numbers,
// randNum with 5 different positions, and the word is then written over those positions. The
// buttons come last because they show the finished alphabet.
void AbcdArea::DealLetters()
{
    const int length = static_cast<int>(answer.size());
    const int letters = LetterCount(length);
    RandomGenerate(alphabet, 1, 27, letters);
    RandomGenerate(randNum, 0, letters, length);
    SetAlphabateOnRandom();
    engine::Scene& scene = engine::Scene::Current();
    for (int i = 0; i < length; ++i) {
        engine::Node& slot = scene.Instantiate(*AddfieldTemplate, *Addfield);
        slot.SetName(std::to_string(i));
        slot.Show();
        TextOf(slot).clear();
        slot.Require<ui::Button>().AddListener([this, &slot] { OnClick_Empty(slot); });
    }
    for (int i = 0; i < letters; ++i) {
        engine::Node& letter = scene.Instantiate(*AbcdTemplate, *Abcd);
        letter.SetName(std::to_string(i));
        letter.Show();
        TextOf(letter) = std::string(1, LetterOf(alphabet[static_cast<std::size_t>(i)]));
        letter.Require<ui::Button>().AddListener([this, &letter] { OnClick_Alphabate(letter); });
    }
}

// The count doubles up to 7 letters, stays at 14 up to length 14, then equals the length. So 5
// gives 10 and 10 gives 14, while a word of 14 or more has no extra letters for the bomb.
int AbcdArea::LetterCount(int length)
{
    if (length <= 7) return 2 * length;
    if (length <= 14) return 14;
    return length;
}

// Letter numbers gain 64, so 1 becomes A (65) and 26 becomes Z (90). Codes from 97 up drop by 32,
// so c (99) becomes C (67), and capitals pass unchanged.
char AbcdArea::LetterOf(int value)
{
    if (value >= 97) return static_cast<char>(value - 32);
    if (value >= 65 && value <= 92) return static_cast<char>(value);
    return static_cast<char>(value + 64);
}

// Appends different values from num1 up to but not including num2 until num holds max of them.
// When max equals the size of the range, the result is a shuffle of the whole range.
void AbcdArea::RandomGenerate(std::vector<int>& num, int num1, int num2, int max)
{
    // Rejection: the caller keeps max within the range, or this would never end.
    max = std::min(max, num2 - num1);
    while (static_cast<int>(num.size()) < max) {
        int drawn = engine::RandomSource::Range(num1, num2);
        if (std::find(num.begin(), num.end(), drawn) == num.end()) num.push_back(drawn);
    }
}

// For CAT with randNum 4, 0, 2 and six positions, C goes to position 4, A to 0 and T to 2;
// removeNum becomes 1, 3, 5, the order in which the bomb works.
void AbcdArea::SetAlphabateOnRandom()
{
    for (std::size_t k = 0; k < answer.size(); ++k)
        alphabet[static_cast<std::size_t>(randNum[k])] = static_cast<unsigned char>(answer[k]);
    for (int i = 0; i < static_cast<int>(alphabet.size()); ++i) {
        // Decided by position and not by letter, because a random extra may be the same letter as
        // one in the word.
        if (std::find(randNum.begin(), randNum.end(), i) == randNum.end()) removeNum.push_back(i);
    }
}

// Moves the letter's text into the first empty slot and records the pair, so OnClick_Empty can
// undo it. With no lives left nothing is placed and the energy screen shows instead.
void AbcdArea::OnClick_Alphabate(engine::Node& g)
{
    if (isDone) return;
    if (DatabaseEntity::life() <= 0) {
        UIManager::Instance->EnergyScreeen->Show();
        return;
    }
    SoundManager::Play_ButtonClick();
    for (const auto& child : Addfield->Children()) {
        engine::Node& slot = *child;
        if (!TextOf(slot).empty()) continue;
        // Only a hint can bring an empty letter: it places nothing.
        if (!TextOf(g).empty()) {
            TextOf(slot) = TextOf(g);
            rememberABCD.emplace_back(g);
            rememberEmpty.emplace_back(slot);
            TextOf(g).clear();
            SetTappable(g, false);
        }
        // Stops at the first empty slot even when nothing was placed.
        break;
    }
    CheckWord();
}

void AbcdArea::CheckWord()
{
    for (const auto& slot : Addfield->Children()) {
        // A row with a gap is not judged, so it costs no life; this also gives Spelled the filled
        // slots it needs.
        if (TextOf(*slot).empty()) return;
    }
    if (Spelled() != answer) {
        DatabaseEntity::set_life(DatabaseEntity::life() - 1);
        PlayArea::TextUpdate();
        ShowWrongRow();
        return;
    }
    // Set before the routine starts, so taps on letters or slots during its pause do nothing.
    isDone = true;
    StartCoroutine(DoneLevel());
}

void AbcdArea::ShowWrongRow()
{
    SoundManager::Play_WrongAnswer();
    LookSlots(wrongSlotLook);
    if (lifeLostMark) lifeLostMark->Show();
    // Each flash carries its own number. If flash 1 starts at 0 s and flash 2 at 0.4 s, flash 1
    // wakes at 0.6 s, sees 2 and leaves; flash 2 restores the look at 1.0 s.
    StartCoroutine(EndWrongFlash(++wrongFlashes_));
}

// Only the latest flash ends it, so a second wrong tap keeps the row red for its full time.
engine::Routine AbcdArea::EndWrongFlash(int flash)
{
    co_await engine::WaitForSeconds{WrongFlashSeconds};
    if (flash != wrongFlashes_) co_return;
    LookSlots(slotLook);
    if (lifeLostMark) lifeLostMark->Hide();
}

void AbcdArea::LookSlots(const AnswerLook& look)
{
    for (const auto& slot : Addfield->Children()) {
        if (auto* face = slot->Get<ui::Image>()) look.ApplyTo(*face);
    }
}

std::string AbcdArea::Spelled() const
{
    // Calling front() on an empty text is undefined, so each slot must hold a letter before this
    // runs.
    std::string word;
    for (const auto& slot : Addfield->Children()) word += TextOf(*slot).front();
    return word;
}

void AbcdArea::OnClick_Empty(engine::Node& g)
{
    if (isDone) return;
    auto entry = std::find_if(rememberEmpty.begin(), rememberEmpty.end(),
                              [&g](const engine::NodeHandle& slot) { return slot.Get() == &g; });
    // A slot that holds no placed letter is not in the list, so tapping it does nothing.
    if (entry == rememberEmpty.end()) return;
    SoundManager::Play_ButtonClick();
    // Taken before the erase, which invalidates the iterator; the same index then removes the
    // partner entry.
    const auto k = entry - rememberEmpty.begin();
    if (engine::Node* letter = rememberABCD[static_cast<std::size_t>(k)].Get()) {
        TextOf(*letter) = TextOf(g);
        SetTappable(*letter, true);
    }
    rememberEmpty.erase(entry);
    rememberABCD.erase(rememberABCD.begin() + k);
    TextOf(g).clear();
}

// After the last word of a level no new one is dealt and isDone stays set; otherwise the finished
// word stays for a second before the next deal.
engine::Routine AbcdArea::DoneLevel()
{
    const bool levelDone = PlayArea::RecordRightAnswer();
    SetLevelDetail.Raise();
    if (levelDone) {
        UIManager::Instance->Interstitial();
        co_await engine::WaitForSeconds{0.5f};
        UIManager::Instance->CompleteScreeen->Show();
        co_return;
    }
    co_await engine::WaitForSeconds{1.0f};
    ChangeQuestion();
}

void AbcdArea::OnClick_Bomb()
{
    if (!PlayArea::CanUseLifeline("Bomb", DatabaseEntity::bomb())) return;
    // Checked before paying, so a bomb with no extra letter left costs nothing: CAT has 3 extras,
    // and a fourth bomb is ignored.
    if (removeCounter >= static_cast<int>(removeNum.size())) return;
    DatabaseEntity::set_bomb(DatabaseEntity::bomb() - 1);
    PlayArea::TextUpdate();
    SoundManager::Play_ButtonClick();
    SetTappable(Abcd->Child(removeNum[static_cast<std::size_t>(removeCounter)]), false);
    ++removeCounter;
}

void AbcdArea::OnClick_Hint()
{
    if (!PlayArea::CanUseLifeline("Hint", DatabaseEntity::hint())) return;
    DatabaseEntity::set_hint(DatabaseEntity::hint() - 1);
    PlayArea::TextUpdate();
    SoundManager::Play_ButtonClick();
    for (int k = 0; k < Addfield->ChildCount(); ++k) {
        if (!TextOf(Addfield->Child(k)).empty()) continue;
        // Slot k needs letter k, which lies at position randNum[k]. Going through the normal tap
        // puts it in the first empty slot, the same k, and applies the same checks on lives and on
        // the full row.
        OnClick_Alphabate(Abcd->Child(randNum.at(static_cast<std::size_t>(k))));
        return;
    }
}

// Placing appends and taking back erases in place, so the last entry is the newest letter still in
// a slot.
engine::Node* AbcdArea::LastFilledSlot() const { return rememberEmpty.empty() ? nullptr : rememberEmpty.back().Get(); }

// Returns a reference, so callers both read and change the label through it.
std::string& AbcdArea::TextOf(engine::Node& button) { return button.Child(0).Require<ui::Text>().text; }

void AbcdArea::SetTappable(engine::Node& button, bool tappable)
{
    button.Require<ui::Button>().interactable = tappable;
}
