/*
 * Checks the four-answer text quiz: which question comes up, how answers are ordered, and what
 * answers, hints and bombs cost. The fixture stores twenty questions and starts the game; each
 * test then opens a level and taps answers by position or by the right text. The first answer
 * shown is random, so tests that tap by position fix the rotation before opening the level, with
 * rotation 0 putting the right answer first. Results come with a delay after the tap, so the
 * driver is advanced before the record and the screen are read.
 */
#include <gtest/gtest.h>

#include "data/database_entity.h"
#include "platform/engine/log.h"
#include "quiz_play.h"

namespace {

using namespace quiz_test;

class TextQuizTest : public ::testing::Test {
protected:
    // A new player with twenty text questions whose right answer is the first stored one.
    void SetUp() override
    {
        game.data.questionBank.textLists["GeneralKnowledgeQuestion"] = TextQuestions(20);
        game.StartAtMainScreen("null");
    }
    void Open(int level = 0) { OpenLevel(game, kGeneralKnowledge, level); }
    std::string QuestionText() { return game.driver->TextOf(kText + "/Question/Text"); }
    int RunningCount() { return DatabaseEntity::Get_CompletedSubQuestionValue(Category(kGeneralKnowledge)); }
    // Finds the right answer by its text, so it works under any rotation. The 1.6 seconds are long
    // enough for the next question to be up when it returns.
    void AnswerRight()
    {
        ASSERT_TRUE(TapAnswer(game, kText, RightText(game, kText)));
        game.driver->Advance(1.6);
    }

    TestGame game;
};

// The running count is used as an index only while it is below the list's length. From 20 on, a
// visit starts at the first question: 27 gives "Question 0", not "Question 7" as a remainder
// would.
TEST_F(TextQuizTest, QuestionsFollowTheRunningCountAndWrapToTheStart)
{
    struct Case {
        int runningCount;
        const char* first;
    };
    for (Case c : {Case{0, "Question 0"}, Case{5, "Question 5"}, Case{19, "Question 19"}, Case{20, "Question 0"},
                   Case{27, "Question 0"}}) {
        SCOPED_TRACE(c.runningCount);
        DatabaseEntity::Set_CompletedSubQuestionValue(Category(kGeneralKnowledge), c.runningCount);
        Open();
        EXPECT_EQ(QuestionText(), c.first);
        game.driver->Tap("PlayArea/Header/Back");
    }
}

// Within one visit the walk goes on past the end of the list, from question 19 to 0 and then 1,
// while the running count climbs to 21.
TEST_F(TextQuizTest, ARightAnswerMovesOnAndTheNextVisitContinuesWhereThisOneStopped)
{
    DatabaseEntity::Set_CompletedSubQuestionValue(Category(kGeneralKnowledge), 19);
    Open(2);
    AnswerRight();
    // Past the end of the list the walk starts again at its first question.
    EXPECT_EQ(QuestionText(), "Question 0");
    EXPECT_EQ(RunningCount(), 20);
    AnswerRight();
    EXPECT_EQ(QuestionText(), "Question 1");

    game.driver->Tap("PlayArea/Header/Back");
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
    EXPECT_FALSE(game.driver->IsShown("PlayArea"));
    UIManager::Instance->LevelScreen->Hide();
    Open(2);
    // A running count of 21 is past the list's length: the visit starts at the top.
    EXPECT_EQ(QuestionText(), "Question 0");
    // Progress is kept for each level apart from the running count, so both right answers still
    // show after reopening.
    EXPECT_EQ(game.driver->TextOf(kProgress), "2/10");
}

// With rotation r, position p shows stored answer (r + p - 1) % 4 + 1. For r = 2 and p = 3 that is
// 4 % 4 + 1 = 1, the text "0-1".
TEST_F(TextQuizTest, AnswersKeepTheirCyclicOrderFromARandomFirstOne)
{
    const char* shown[4][4] = {{"0-1", "0-2", "0-3", "0-4"},
                               {"0-2", "0-3", "0-4", "0-1"},
                               {"0-3", "0-4", "0-1", "0-2"},
                               {"0-4", "0-1", "0-2", "0-3"}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        FixRotation(r);
        Open();
        for (int position = 1; position <= 4; ++position)
            EXPECT_EQ(game.driver->TextOf(AnswerText(kText, position)), shown[r][position - 1]);
        game.driver->Tap("PlayArea/Header/Back");
    }
}

TEST_F(TextQuizTest, OnlyTheFirstOfTwoQuickTapsCounts)
{
    FixRotation(0);
    Open();
    // Position 2 is wrong and position 1 right, so a running count of 0 and one lost life prove
    // that the second tap was ignored.
    game.driver->Tap(Answer(kText, 2));
    game.driver->Tap(Answer(kText, 1));
    game.driver->Advance(1.6);
    EXPECT_EQ(DatabaseEntity::life(), 4);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_FALSE(game.driver->IsShown(Answer(kText, 2)));
    EXPECT_EQ(QuestionText(), "Question 0");
    EXPECT_EQ(game.driver->TextOf(kLives), "4");
}

// Follows one wrong answer over time. At 0.45 seconds nothing is charged yet; by 0.55 the life is
// gone, the mark shows and the sound plays; by 1.05 the button is hidden and the question remains.
TEST_F(TextQuizTest, AWrongAnswerMarksTheButtonCostsALifeAndThenHidesIt)
{
    FixRotation(0);
    Open();
    game.driver->Tap(Answer(kText, 3));
    game.driver->Advance(0.45);
    EXPECT_EQ(DatabaseEntity::life(), 5);
    game.driver->Advance(0.1);
    EXPECT_EQ(DatabaseEntity::life(), 4);
    EXPECT_TRUE(game.driver->IsShown(Answer(kText, 3) + "/Mark"));
    EXPECT_EQ(game.platform.audio.CurrentEffect(), "sounds/wrong.wav");
    game.driver->Advance(0.5);
    EXPECT_FALSE(game.driver->IsShown(Answer(kText, 3)));
    EXPECT_EQ(QuestionText(), "Question 0");
}

TEST_F(TextQuizTest, AnAnswerWithNoLivesLeftOpensTheEnergyScreenAndKeepsTheQuestion)
{
    FixRotation(0);
    DatabaseEntity::set_life(1);
    Open();
    game.driver->Tap(Answer(kText, 2));
    game.driver->Advance(1.1);
    EXPECT_EQ(DatabaseEntity::life(), 0);
    // This is the right answer on purpose: if it were accepted without a life, the running count
    // would rise.
    game.driver->Tap(Answer(kText, 1));
    EXPECT_TRUE(game.driver->IsShown("EnergyScreeen"));
    game.driver->Advance(1.6);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(QuestionText(), "Question 0");

    // Lives bought back: the same question takes answers again.
    game.driver->Tap("EnergyScreeen/Card/Coin");
    game.driver->Tap("EnergyScreeen/Card/Close");
    EXPECT_EQ(game.driver->TextOf(kLives), "5");
    // Buying lives raised them from 0 to 5, and the question that was refused now accepts its
    // answer.
    AnswerRight();
    EXPECT_EQ(RunningCount(), 1);
}

TEST_F(TextQuizTest, HintAnswersRightButNotWhileAnAnswerIsShown)
{
    FixRotation(0);
    Open();
    game.driver->Tap(Answer(kText, 4));
    // The wrong answer is still being shown. The hint is used up, 3 to 2, but gives no answer: the
    // count stays 0 and the wrong tap still costs its life.
    game.driver->Tap(kHint);
    EXPECT_EQ(DatabaseEntity::hint(), 2);
    game.driver->Advance(1.1);
    EXPECT_EQ(RunningCount(), 0);
    EXPECT_EQ(DatabaseEntity::life(), 4);

    game.driver->Tap(kHint);
    EXPECT_EQ(game.driver->TextOf(kHint + "/Count"), "1");
    game.driver->Advance(0.6);
    EXPECT_EQ(RunningCount(), 1);
    EXPECT_EQ(game.platform.audio.CurrentEffect(), "sounds/correct.wav");
}

// Without lives the refusal is a toast, without stock it is a pop-up. Each case lacks just one of
// the two, so the message shows which check refused.
TEST_F(TextQuizTest, LifelinesRefuseWithoutLivesOrWithoutStockAndSpendNothing)
{
    struct Case {
        const char* button;
        int lives;
        int stock;
        const char* toast;
        const char* popUp;
    };
    for (Case c : {Case{"Bomb", 0, 3, "You don't have a Life", ""}, Case{"Hint", 0, 3, "You don't have a Life", ""},
                   Case{"Bomb", 5, 0, "", "You have not sufficient Bomb."},
                   Case{"Hint", 5, 0, "", "You have not sufficient Hint."}}) {
        SCOPED_TRACE(c.button);
        DatabaseEntity::set_life(c.lives);
        // Both stocks get the same number, so one pair of checks proves that neither was touched,
        // whichever button was tapped.
        DatabaseEntity::set_bomb(c.stock);
        DatabaseEntity::set_hint(c.stock);
        // Drops the toast of the case before, which would otherwise still be the last one.
        game.platform.toast.shown.clear();
        Open();
        game.driver->Tap(std::string("PlayArea/Lifelines/") + c.button);
        game.driver->Step();
        EXPECT_EQ(DatabaseEntity::bomb(), c.stock);
        EXPECT_EQ(DatabaseEntity::hint(), c.stock);
        EXPECT_EQ(game.platform.toast.shown.empty() ? "" : game.platform.toast.shown.back(), std::string(c.toast));
        // The first character of the expected text tells whether this case should bring up a
        // pop-up.
        EXPECT_EQ(game.driver->IsShown("PlayArea/SufficientPopUp"), *c.popUp != '\0');
        if (*c.popUp) {
            EXPECT_EQ(game.driver->TextOf("PlayArea/SufficientPopUp/Message"), c.popUp);
        }
        // The pop-up goes away by itself within about a second, and the refused tap still has not
        // moved the quiz on.
        game.driver->Advance(1.1);
        EXPECT_FALSE(game.driver->IsShown("PlayArea/SufficientPopUp"));
        EXPECT_EQ(RunningCount(), 0);
        game.driver->Tap("PlayArea/Header/Back");
    }
}

}  // namespace
