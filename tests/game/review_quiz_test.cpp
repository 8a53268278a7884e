/*
 * Plays quiz levels in the headless game and checks what survives when the player leaves at an
 * awkward moment, and what is shown for a category with no questions. The fixture fills the
 * question bank, then starts the game at the main screen; each test opens levels, taps answers and
 * moves the clock. Progress and lives are read from DatabaseEntity.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "platform/engine/log.h"
#include "quiz/abcd_area.h"
#include "quiz_play.h"

namespace {

using namespace quiz_test;

constexpr int kScience = 11;      // text quiz
constexpr int kPicsAndWorld = 2;  // spelling quiz

class ReviewQuizTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bank is filled before the game starts. The last two lists are left empty on purpose,
        // one for each kind of quiz, for the test of categories without questions.
        game.data.questionBank.textLists["GeneralKnowledgeQuestion"] = TextQuestions(40);
        game.data.questionBank.pictureLists["LogoQuestion"] = PictureQuestions(40);
        game.data.questionBank.spellingLists["AnimalAndWorldQuestion"] = Words({"BOOK", "CAT"});
        game.data.questionBank.textLists["ScienceQuestion"] = {};
        game.data.questionBank.spellingLists["PicsAndWorldQuestion"] = {};
        game.StartAtMainScreen("null");
    }
    void Back()
    {
        game.driver->Tap("PlayArea/Header/Back");
        game.driver->Step();
    }
    // Takes the first answer unless it is the right one, in which case the second must be wrong.
    std::string WrongText(const std::string& style)
    {
        const std::string first = game.driver->TextOf(AnswerText(style, 1));
        return first == RightText(game, style) ? game.driver->TextOf(AnswerText(style, 2)) : first;
    }

    TestGame game;
};

// All four rounds share one game. That works because nothing may be recorded: each round must find
// the progress at 0 and the lives as they were.
TEST_F(ReviewQuizTest, AnAnswerTappedJustBeforeLeavingIsLostEntirely)
{
    for (int category : {kGeneralKnowledge, kLogo}) {
        SCOPED_TRACE(category);
        const std::string style = category == kLogo ? kPicture : kText;
        for (bool right : {true, false}) {
            OpenLevel(game, category);
            const int lives = DatabaseEntity::life();
            const auto sounds = game.platform.audio.effects.size();
            ASSERT_TRUE(TapAnswer(game, style, right ? RightText(game, style) : WrongText(style)));
            // Leaves 0.3 seconds after the tap, before the answer is recorded. The two seconds
            // after Back give a leftover timer the chance to fire and be noticed.
            game.driver->Advance(0.3);
            Back();
            game.driver->Advance(2.0);
            EXPECT_EQ(DatabaseEntity::life(), lives);
            EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(category)), 0);
            EXPECT_EQ(game.platform.audio.effects.size(), sounds);
        }
    }
}

TEST_F(ReviewQuizTest, LeavingWhileTheNextQuestionIsAwaitedKeepsTheRecordedAnswer)
{
    OpenLevel(game, kGeneralKnowledge);
    ASSERT_TRUE(TapAnswer(game, kText, RightText(game, kText)));
    // By 0.7 seconds the answer is recorded but the next question hasn't come up, so leaving here
    // must keep it.
    game.driver->Advance(0.7);
    Back();
    game.driver->Advance(2.0);
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(kGeneralKnowledge)), 1);
    OpenLevel(game, kGeneralKnowledge);
    EXPECT_EQ(game.driver->TextOf(kText + "/Question/Text"), "Question 1");
    EXPECT_EQ(game.driver->TextOf(kProgress).substr(0, 2), "1/");
}

TEST_F(ReviewQuizTest, EitherOfTwoEqualLettersFillsEitherSlot)
{
    OpenLevel(game, kAnimals);
    auto& quiz = game.driver->At(kSpelling).Require<AbcdArea>();
    // The tiles are shuffled: randNum gives, for the k-th letter of the word, the tile that holds
    // it.
    auto letter = [&](int k) { return kSpelling + "/Abcd/" + std::to_string(quiz.randNum.at(k)); };
    EXPECT_EQ(game.driver->TextOf(letter(1) + "/Text"), "O");
    EXPECT_EQ(game.driver->TextOf(letter(2) + "/Text"), "O");
    const int lives = DatabaseEntity::life();
    // In BOOK the letters at 1 and 2 are both O. Tapping them in swapped order must still spell
    // the word and cost no life.
    for (int k : {0, 2, 1, 3}) game.driver->Tap(letter(k));
    EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(kAnimals)), 1);
    EXPECT_EQ(DatabaseEntity::life(), lives);
}

// A category without questions shows nothing to answer, not the last category's question.
TEST_F(ReviewQuizTest, ACategoryWithoutQuestionsLeavesNothingToAnswer)
{
    OpenLevel(game, kGeneralKnowledge);
    const std::string right = RightText(game, kText);
    Back();
    OpenLevel(game, kScience);
    EXPECT_TRUE(engine::Log::ErrorContains("no questions for category 11"));
    // The earlier question's right answer must no longer be there to tap.
    EXPECT_FALSE(TapAnswer(game, kText, right));

    Back();
    // Puts a real word into the spelling area first, so that the empty category has old letters
    // and slots to clear.
    OpenLevel(game, kAnimals);
    Back();
    OpenLevel(game, kPicsAndWorld);
    EXPECT_TRUE(engine::Log::ErrorContains("no words for category 2"));
    EXPECT_EQ(game.driver->At(kSpelling + "/Abcd").ChildCount(), 0);
    EXPECT_EQ(game.driver->At(kSpelling + "/Addfield").ChildCount(), 0);

    game.driver->Advance(2.0);
    for (int category : {kScience, kPicsAndWorld}) {
        EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(category)), 0);
        EXPECT_EQ(DatabaseEntity::Get_CompleteLevelValue(Category(category), 0), 0);
    }
}

}  // namespace
