/*
 * Plays the spelling round through a running game: tapped letter buttons move into a row of slots
 * until the word is complete. The fixture fills the word list, starts the game and reads slots and
 * buttons by their node paths. Tests don't assume where a letter was dealt; they look it up in the
 * quiz's randNum, whose entry k is the button position of letter k. The category's running count
 * selects the word, so tests read it to see that a word was solved, or set it to pick one.
 * Advancing the driver carries the game past flashes and word changes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/database_entity.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "quiz/abcd_area.h"
#include "quiz_play.h"
#include "scene/style.h"

namespace {

using namespace quiz_test;

const std::string kSlots = kSpelling + "/Addfield";
const std::string kLetters = kSpelling + "/Abcd";

class SpellingQuizTest : public ::testing::Test {
protected:
    // Replaces the category's whole word list, and does so before the start so that the game comes
    // up with it. With a running count of 0 the first word given is the first one asked.
    void StartWith(const std::vector<std::string>& words)
    {
        game.data.questionBank.spellingLists["AnimalAndWorldQuestion"] = Words(words);
        game.StartAtMainScreen("null");
    }
    void Open(int level = 0) { OpenLevel(game, kAnimals, level); }

    AbcdArea& Quiz() { return game.driver->At(kSpelling).Require<AbcdArea>(); }
    int SlotCount() { return game.driver->At(kSlots).ChildCount(); }
    int LetterCount() { return game.driver->At(kLetters).ChildCount(); }
    std::string Slot(int i) { return game.driver->TextOf(kSlots + "/" + std::to_string(i) + "/Text"); }
    std::string Letter(int i) { return game.driver->TextOf(kLetters + "/" + std::to_string(i) + "/Text"); }
    bool Tappable(int i)
    {
        return game.driver->At(kLetters + "/" + std::to_string(i)).Require<ui::Button>().interactable;
    }
    void TapLetter(int i) { game.driver->Tap(kLetters + "/" + std::to_string(i)); }
    void TapSlot(int i) { game.driver->Tap(kSlots + "/" + std::to_string(i)); }
    // The letter position dealt for letter k of the word.
    int PositionOf(int k) { return Quiz().randNum.at(static_cast<std::size_t>(k)); }
    // Collects the button positions that randNum does not name, so those dealt to letters outside
    // the word. They come out in ascending order, which the bomb test relies on. For a
    // three-letter word with six buttons and randNum {4, 0, 2} the result is {1, 3, 5}.
    std::vector<int> ExtraPositions()
    {
        std::vector<int> extras;
        for (int i = 0; i < LetterCount(); ++i) {
            if (std::find(Quiz().randNum.begin(), Quiz().randNum.end(), i) == Quiz().randNum.end()) extras.push_back(i);
        }
        return extras;
    }
    int RunningCount() { return DatabaseEntity::Get_CompletedSubQuestionValue(Category(kAnimals)); }
    engine::Color SlotFace(int i)
    {
        return game.driver->At(kSlots + "/" + std::to_string(i)).Require<ui::Image>().color;
    }
    // The row shows it is wrong: every slot in the wrong look, the wrong sound, the lost life.
    void ExpectWrongFlash()
    {
        for (int i = 0; i < SlotCount(); ++i) EXPECT_EQ(SlotFace(i), Style::kWrong) << i;
        // Must come before back(), which is undefined on an empty list. A failed ASSERT leaves
        // only this helper, not the test that called it.
        ASSERT_FALSE(game.platform.audio.effects.empty());
        EXPECT_EQ(game.platform.audio.effects.back().path, "sounds/wrong.wav");
        EXPECT_TRUE(game.driver->IsShown(kSpelling + "/LifeLost"));
    }

    TestGame game;
};

// The expected button count is twice the word's length, held at 14, and never below the length
// itself: CAT gives 6, ELEPHANT gives 14 instead of 16, and twenty letters give 20. Words of 14
// letters or more therefore have no extras at all.
TEST_F(SpellingQuizTest, LetterButtonsHoldTheWordAmongDistinctExtraLetters)
{
    struct Case {
        std::string word;
        int buttons;
    };
    for (const Case& c : {Case{"CAT", 6}, Case{"GIRAFFE", 14}, Case{"ELEPHANT", 14}, Case{"HIPPOPOTAMUSES", 14},
                          Case{"ABCDEFGHIJKLMNOPQRST", 20}, Case{"A", 2}, Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26}}) {
        SCOPED_TRACE(c.word);
        // Each word needs its own game, because the bank is filled before the start.
        TestGame fresh;
        fresh.data.questionBank.spellingLists["AnimalAndWorldQuestion"] = Words({c.word});
        fresh.StartAtMainScreen("null");
        OpenLevel(fresh, kAnimals);
        auto& quiz = fresh.driver->At(kSpelling).Require<AbcdArea>();
        ASSERT_EQ(fresh.driver->At(kSlots).ChildCount(), static_cast<int>(c.word.size()));
        ASSERT_EQ(fresh.driver->At(kLetters).ChildCount(), c.buttons);
        std::vector<std::string> extras;
        for (int i = 0; i < c.buttons; ++i) {
            std::string shown = fresh.driver->TextOf(kLetters + "/" + std::to_string(i) + "/Text");
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0] >= 'A' && shown[0] <= 'Z');
            // The index of position i within randNum is the index of the letter in the word. If
            // randNum is {4, 0, 2} for CAT, button 0 is found at index 1 and must show A. A
            // position that isn't found belongs to an extra letter.
            auto k = std::find(quiz.randNum.begin(), quiz.randNum.end(), i);
            if (k == quiz.randNum.end())
                extras.push_back(shown);
            else
                EXPECT_EQ(shown[0], c.word[static_cast<std::size_t>(k - quiz.randNum.begin())]);
        }
        std::sort(extras.begin(), extras.end());
        // After sorting, equal letters stand next to each other, so finding no equal neighbours
        // proves the extras distinct. They are compared only among themselves, not with the
        // letters of the word.
        EXPECT_EQ(std::adjacent_find(extras.begin(), extras.end()), extras.end());
        EXPECT_EQ(static_cast<int>(extras.size()), c.buttons - static_cast<int>(c.word.size()));
    }
}

// Opens words of 1 to 26 letters in one game and checks the geometry of both areas: cells at least
// 80 wide, inside their area, and no two overlapping.
TEST_F(SpellingQuizTest, SlotsAndLettersOfEveryWordLengthFitTheirAreasWithoutOverlapping)
{
    std::vector<std::string> words;
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::size_t length = 1; length <= 26; ++length) words.push_back(alphabet.substr(0, length));
    StartWith(words);
    for (std::size_t length = 1; length <= 26; ++length) {
        SCOPED_TRACE(length);
        // The word with n letters sits at index n - 1 of the list, so a running count of n - 1
        // brings it up without solving the ones before it.
        DatabaseEntity::Set_CompletedSubQuestionValue(Category(kAnimals), static_cast<int>(length) - 1);
        Open();
        ASSERT_EQ(SlotCount(), static_cast<int>(length));
        // Runs the layout before the rectangles are read, so that they belong to the word just
        // opened.
        game.scene->Layout();
        for (const std::string& box : {kSlots, kLetters}) {
            engine::Node& area = game.driver->At(box);
            const engine::Rect bounds = area.WorldRect();
            std::vector<engine::Rect> cells;
            for (const auto& cell : area.Children()) cells.push_back(cell->WorldRect());
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const engine::Rect& a = cells[i];
                EXPECT_GE(a.width, 80);
                // The 0.01 absorbs floating-point rounding at the right and bottom edges, where a
                // position and a size are added.
                EXPECT_TRUE(a.x >= bounds.x && a.y >= bounds.y && a.x + a.width <= bounds.x + bounds.width + 0.01f &&
                            a.y + a.height <= bounds.y + bounds.height + 0.01f);
                // Starting at i + 1 checks each pair once. Two cells are apart when one ends
                // before the other begins on either axis; touching edges pass, because the
                // comparison includes equality.
                for (std::size_t j = i + 1; j < cells.size(); ++j) {
                    const engine::Rect& b = cells[j];
                    EXPECT_TRUE(a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                b.y + b.height <= a.y);
                }
            }
        }
        game.driver->Tap("PlayArea/Header/Back");
    }
}

// A placed letter leaves its button blank and untappable, and tapping its slot undoes both. D and
// O go into slots 0 and 1; after D is taken back, G lands in slot 0 and the row reads GO. No life
// is lost, since the third slot stays empty and the row is never judged.
TEST_F(SpellingQuizTest, LettersFillTheFirstEmptySlotAndComeBackFromTheirSlot)
{
    StartWith({"DOG", "CAT"});
    Open();
    TapLetter(PositionOf(0));
    TapLetter(PositionOf(1));
    EXPECT_EQ(Slot(0) + Slot(1), "DO");
    EXPECT_FALSE(Tappable(PositionOf(0)));
    EXPECT_EQ(Letter(PositionOf(0)), "");

    TapSlot(0);
    EXPECT_EQ(Slot(0), "");
    EXPECT_EQ(Letter(PositionOf(0)), "D");
    EXPECT_TRUE(Tappable(PositionOf(0)));
    // The gap is filled first.
    TapLetter(PositionOf(2));
    EXPECT_EQ(Slot(0) + Slot(1), "GO");
    TapSlot(2);  // empty: nothing happens
    EXPECT_EQ(Slot(0) + Slot(1) + Slot(2), "GO");
    EXPECT_EQ(DatabaseEntity::life(), 5);
}

TEST_F(SpellingQuizTest, AFullWrongRowCostsALifeAtEveryFurtherTap)
{
    StartWith({"DOG", "CAT"});
    Open();
    // Tapping letters 2, 1 and 0 fills the row from the left with G, O, D: the right letters in
    // the wrong order.
    for (int k : {2, 1, 0}) TapLetter(PositionOf(k));
    EXPECT_EQ(Slot(0) + Slot(1) + Slot(2), "GOD");
    EXPECT_EQ(DatabaseEntity::life(), 4);
    EXPECT_EQ(game.driver->TextOf(kLives), "4");
    ExpectWrongFlash();
    // The extra 0.05 seconds puts the clock clearly past the end of the flash instead of exactly
    // on it.
    game.driver->Advance(AbcdArea::WrongFlashSeconds + 0.05);
    EXPECT_FALSE(game.driver->IsShown(kSpelling + "/LifeLost"));
    EXPECT_EQ(SlotFace(0), Style::kPanelAlt);
    const int extra = ExtraPositions().front();
    // The row is still full, so this letter has nowhere to go: the tap costs another life, 4 to 3,
    // and the button keeps its letter and stays tappable.
    TapLetter(extra);
    ExpectWrongFlash();
    EXPECT_EQ(DatabaseEntity::life(), 3);
    EXPECT_TRUE(Tappable(extra));
    EXPECT_EQ(Slot(0) + Slot(1) + Slot(2), "GOD");
    EXPECT_EQ(RunningCount(), 0);

    // Put right: the word is solved at once and the next one comes a second later.
    TapSlot(0);
    TapSlot(2);
    // The O in slot 1 is already right and was left there. D takes slot 0 as the first gap and
    // then G takes slot 2, which completes DOG.
    TapLetter(PositionOf(0));
    TapLetter(PositionOf(2));
    EXPECT_EQ(DatabaseEntity::life(), 3);
    EXPECT_EQ(RunningCount(), 1);
    EXPECT_EQ(game.driver->TextOf(kProgress), "1/5");
    game.driver->Advance(0.9);
    EXPECT_EQ(Slot(0), "D");
    game.driver->Advance(0.2);
    // 1.1 seconds after the solution the row is empty again, and six buttons fit the three letters
    // of CAT.
    EXPECT_EQ(Slot(0) + Slot(1) + Slot(2), "");
    EXPECT_EQ(LetterCount(), 6);
}

// BEAR has eight buttons, so four extras. Each press disables the lowest extra position still
// enabled: after the second press extras 0 and 1 are off and 2 and 3 still work. Six bombs are
// stocked so that the fifth press finds bombs left but no extras, and the stock must stay at 2.
TEST_F(SpellingQuizTest, BombDisablesTheExtraLettersInPositionOrderAndThenCostsNothing)
{
    StartWith({"BEAR", "CAT"});
    DatabaseEntity::set_bomb(6);
    Open();
    std::vector<int> extras = ExtraPositions();
    // The loops below index four extras, so a different count has to stop the test here.
    ASSERT_EQ(extras.size(), 4u);
    for (int press = 0; press < 4; ++press) {
        game.driver->Tap(kBomb);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Tappable(extras[static_cast<std::size_t>(i)]), i > press);
    }
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Tappable(PositionOf(k)));
    EXPECT_EQ(DatabaseEntity::bomb(), 2);
    game.driver->Tap(kBomb);
    EXPECT_EQ(DatabaseEntity::bomb(), 2);

    // A new word starts its count again.
    for (int k = 0; k < 4; ++k) TapLetter(PositionOf(k));
    game.driver->Advance(1.1);
    game.driver->Tap(kBomb);
    EXPECT_EQ(DatabaseEntity::bomb(), 1);
    EXPECT_FALSE(Tappable(ExtraPositions().front()));
}

// The bomb picks its target by position even when that extra already sits in a slot. The bomb is
// used up, the slot keeps the letter, and taking the letter back makes its button tappable again
// as if no bomb had hit it.
TEST_F(SpellingQuizTest, ABombOnAPlacedExtraLetterIsSpentAndTheLetterComesBackTappable)
{
    StartWith({"BEAR", "CAT"});
    Open();
    const int first = ExtraPositions().front();
    const std::string letter = Letter(first);
    TapLetter(first);
    game.driver->Tap(kBomb);
    EXPECT_EQ(DatabaseEntity::bomb(), 2);
    EXPECT_EQ(Slot(0), letter);
    TapSlot(0);
    EXPECT_TRUE(Tappable(first));
    EXPECT_EQ(Letter(first), letter);
}

TEST_F(SpellingQuizTest, AHintWithEverySlotFullOrTheWordSolvedIsSpentAndPlacesNothing)
{
    StartWith({"DOG", "CAT"});
    Open();
    std::vector<int> extras = ExtraPositions();
    for (int i = 0; i < 3; ++i) TapLetter(extras[static_cast<std::size_t>(i)]);
    // Read after the row is full, because a full wrong row has already cost its life. The check
    // that follows then shows that a hint on a full row costs no further life, unlike a letter
    // tap.
    const int lives = DatabaseEntity::life();
    game.driver->Tap(kHint);
    EXPECT_EQ(DatabaseEntity::hint(), 2);
    EXPECT_EQ(DatabaseEntity::life(), lives);
    for (int i = 0; i < 3; ++i) TapSlot(i);
    for (int k = 0; k < 3; ++k) TapLetter(PositionOf(k));
    ASSERT_EQ(RunningCount(), 1);
    // Comes within the second before the next word, while the solved word still stands. The hint
    // drops from 2 to 1 and the running count must not rise a second time.
    game.driver->Tap(kHint);
    EXPECT_EQ(DatabaseEntity::hint(), 1);
    EXPECT_EQ(RunningCount(), 1);
}

// A hint aims at the first empty slot and places the letter the word has there, whatever the
// earlier slots hold. With two extras in slots 0 and 1 of LION it fills slot 2 with O.
TEST_F(SpellingQuizTest, HintPlacesTheNextLetterOfTheWordWhenItsButtonIsUnused)
{
    StartWith({"LION", "CAT"});
    Open();
    // Slots 0 and 1 hold wrong letters; slot 2 is empty.
    std::vector<int> extras = ExtraPositions();
    TapLetter(extras[0]);
    TapLetter(extras[1]);
    game.driver->Tap(kHint);
    EXPECT_EQ(Slot(2), "O");
    EXPECT_EQ(DatabaseEntity::hint(), 2);

    // The button dealt for letter 3 already sits in a slot: the hint is spent and places nothing.
    TapSlot(0);
    TapLetter(PositionOf(3));
    EXPECT_EQ(Slot(0), "N");
    // Slot 3 is now the only gap and needs N, but the button dealt for it was spent on slot 0.
    game.driver->Tap(kHint);
    EXPECT_EQ(Slot(3), "");
    EXPECT_EQ(DatabaseEntity::hint(), 1);
    EXPECT_EQ(DatabaseEntity::life(), 5);
}

// Lives are checked when a letter is placed, not when one is taken back. One life is set just long
// enough to place D, then removed, and the slot still gives D back to its button.
TEST_F(SpellingQuizTest, WithNoLivesLettersOpenTheEnergyScreenButTakingBackStillWorks)
{
    StartWith({"DOG", "CAT"});
    DatabaseEntity::set_life(0);
    Open();
    TapLetter(PositionOf(0));
    EXPECT_TRUE(game.driver->IsShown("EnergyScreeen"));
    EXPECT_EQ(Slot(0), "");
    game.driver->Tap("EnergyScreeen/Card/Close");

    DatabaseEntity::set_life(1);
    TapLetter(PositionOf(0));
    DatabaseEntity::set_life(0);
    TapSlot(0);
    EXPECT_EQ(Slot(0), "");
    EXPECT_EQ(Letter(PositionOf(0)), "D");
}

TEST_F(SpellingQuizTest, TheLevelsLastWordBringsAnInterstitialAndThenTheCompleteScreen)
{
    StartWith({"DOG", "CAT", "COW", "BEE", "ANT", "FOX"});
    // Four of the level's five words count as done, so the next solved word finishes it. The
    // running count is still 0, which makes that word DOG.
    DatabaseEntity::Set_CompleteLevelValue(Category(kAnimals), 0, 4);
    int interstitials = 0;
    AdService::ShowInterstitialAction.Subscribe([&interstitials] { ++interstitials; });
    Open();
    interstitials = 0;  // the category tile asked for one
    for (int k = 0; k < 3; ++k) TapLetter(PositionOf(k));
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(DatabaseEntity::Get_CompleteLevelValue(Category(kAnimals), 0), 5);
    // The progress text keeps its value until the next header refresh.
    EXPECT_EQ(game.driver->TextOf(kProgress), "4/5");
    // Brackets the delay: the complete screen is absent 0.45 seconds after the last letter and
    // present at 0.55.
    game.driver->Advance(0.45);
    EXPECT_FALSE(game.driver->IsShown("CompleteScreeen"));
    game.driver->Advance(0.1);
    EXPECT_TRUE(game.driver->IsShown("CompleteScreeen"));
}

}  // namespace
