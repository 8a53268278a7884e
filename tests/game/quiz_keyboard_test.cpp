/*
 * Checks how keys act on the play screen in the answer and spelling quizzes. Keys are handed
 * straight to the KeyboardPlay component of the PlayArea node, and the effect is read from the
 * shown nodes and the stored lives, lifelines and progress. In the answer quizzes digits choose
 * answers, and b and h press the lifelines. In the spelling quiz letters fill the slots, so the
 * lifelines need Ctrl there. The fixture makes the third text answer the right one and the first
 * animal word BOB.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "quiz/abcd_area.h"
#include "quiz/keyboard_play.h"
#include "quiz_play.h"

namespace {

using namespace quiz_test;

class QuizKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.data.questionBank.textLists["GeneralKnowledgeQuestion"] = TextQuestions(20, 3);
        game.data.questionBank.spellingLists["AnimalAndWorldQuestion"] = Words({"BOB", "HEN"});
        game.data.questionBank.spellingLists["FruitAndWordsQuestion"].clear();
        game.StartAtMainScreen("null");
        // A fixed seed makes the random draws repeat from run to run.
        engine::RandomSource::Seed(7);
    }
    void Key(const std::string& key) { game.driver->At("PlayArea").Require<KeyboardPlay>().OnKey(key); }
    std::string Slots()
    {
        std::string word;
        // Reads three slots, which fits the three-letter words of the bank above. An empty slot
        // adds nothing, so BOB with two letters placed reads "BO".
        for (int i = 0; i < 3; ++i) word += game.driver->TextOf(kSpelling + "/Addfield/" + std::to_string(i) + "/Text");
        return word;
    }

    TestGame game;
};

TEST_F(QuizKeyboardTest, NumberKeysTapTheAnswersInDisplayOrder)
{
    FixRotation(0);
    OpenLevel(game, kGeneralKnowledge);
    // Answer 2 is wrong, as the right one is third: it costs one of five lives and the button
    // disappears.
    Key("2");
    game.driver->Advance(1.1);
    EXPECT_FALSE(game.driver->IsShown(Answer(kText, 2)));
    EXPECT_EQ(DatabaseEntity::life(), 4);
    Key("2");  // a hidden answer takes no key
    Key("5");
    game.driver->Advance(0.6);
    EXPECT_EQ(DatabaseEntity::life(), 4);
    Key("3");
    game.driver->Advance(0.6);
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(kGeneralKnowledge)), 1);
}

TEST_F(QuizKeyboardTest, BAndHPressTheLifelinesInTheAnswerQuizzes)
{
    FixRotation(0);
    OpenLevel(game, kGeneralKnowledge);
    Key("b");
    EXPECT_EQ(DatabaseEntity::bomb(), 2);
    // With the right answer third, the first wrong one in display order is answer 1, so the bomb
    // hides that.
    EXPECT_FALSE(game.driver->IsShown(Answer(kText, 1)));
    Key("H");
    EXPECT_EQ(DatabaseEntity::hint(), 2);
    game.driver->Advance(0.6);
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(kGeneralKnowledge)), 1);
}

TEST_F(QuizKeyboardTest, LetterKeysSpellBackspaceTakesBackAndCtrlKeysPressTheLifelines)
{
    OpenLevel(game, kAnimals);
    Key("B");
    Key("o");
    EXPECT_EQ(Slots(), "BO");
    Key("Backspace");
    EXPECT_EQ(Slots(), "B");
    // The second slot is free again after Backspace, and the hint fills it with the O of BOB.
    Key("Ctrl+H");
    EXPECT_EQ(DatabaseEntity::hint(), 2);
    EXPECT_EQ(Slots(), "BO");
    Key("Ctrl+B");
    EXPECT_EQ(DatabaseEntity::bomb(), 2);
    // Both B buttons may fill the last slot; the used one is skipped.
    Key("B");
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(kAnimals)), 1);
    EXPECT_EQ(DatabaseEntity::life(), 5);
}

// The letter placed in the first word's slot must not be taken back from the freed slot once
// a category without words has removed that word (a use of freed memory, caught by ASan).
TEST_F(QuizKeyboardTest, BackspaceInASpellingCategoryWithoutWordsTouchesNoSlotOfTheOldWord)
{
    constexpr int kFruit = 5;  // spelling quiz, here without words
    OpenLevel(game, kAnimals);
    Key("B");
    EXPECT_EQ(Slots(), "B");
    game.driver->Tap("PlayArea/Header/Back");
    game.driver->Advance(1);
    OpenLevel(game, kFruit);
    game.driver->Advance(0.1);
    // Makes sure the old word's slots are really gone before Backspace is sent; otherwise the test
    // would prove nothing.
    ASSERT_EQ(game.driver->At(kSpelling + "/Addfield").ChildCount(), 0);
    Key("Backspace");
    game.driver->Advance(0.1);
    EXPECT_EQ(DatabaseEntity::life(), 5);
}

TEST_F(QuizKeyboardTest, KeysDoNothingUnderAnOverlayOrOffThePlayScreen)
{
    Key("1");
    FixRotation(0);
    DatabaseEntity::set_life(0);
    OpenLevel(game, kGeneralKnowledge);
    Key("1");
    ASSERT_TRUE(game.driver->IsShown("EnergyScreeen"));
    // With lives restored, only the overlay still stands between the keys and the quiz. Key 3 is
    // the right answer, so it would raise the progress if it got through.
    DatabaseEntity::set_life(3);
    Key("3");
    Key("b");
    game.driver->Advance(0.6);
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(kGeneralKnowledge)), 0);
    EXPECT_EQ(DatabaseEntity::bomb(), 3);
}

}  // namespace
