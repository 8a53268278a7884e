/*
 * Checks what the play screen shows and does around the questions: header counts, interstitials,
 * the Back button, the pop-up for missing lifelines and the layout for each category. The fixture
 * fills the general knowledge list, starts the game and counts interstitial requests through a
 * subscription. Tests open a level, answer through the visible buttons and let time pass so the
 * next question appears. Stored values are set before the level is opened.
 */
#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "data/database_entity.h"
#include "quiz/play_area.h"
#include "quiz_play.h"

namespace {

using namespace quiz_test;

class PlayAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.data.questionBank.textLists["GeneralKnowledgeQuestion"] = TextQuestions(30);
        game.StartAtMainScreen("null");
        AdService::ShowInterstitialAction.Subscribe([this] { ++interstitials; });
    }
    void AnswerRight()
    {
        // A failed assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(TapAnswer(game, kText, RightText(game, kText)));
        game.driver->Advance(1.6);
    }
    void Back()
    {
        game.driver->Tap("PlayArea/Header/Back");
        // Back ends on the category screen, which OpenLevel does not hide itself. Hiding it here
        // makes the next OpenLevel show it afresh.
        UIManager::Instance->LevelScreen->Hide();
    }

    TestGame game;
    int interstitials = 0;
};

TEST_F(PlayAreaTest, HeaderShowsTheStoredCountsAndTheLevelsProgress)
{
    DatabaseEntity::set_life(7);
    DatabaseEntity::set_coin(123);
    DatabaseEntity::set_bomb(2);
    DatabaseEntity::set_hint(0);
    // The level is counted from zero and the last value is the number of questions done, so the
    // header starts at 3/10.
    DatabaseEntity::Set_CompleteLevelValue(Category(kGeneralKnowledge), 2, 3);
    OpenLevel(game, kGeneralKnowledge, 2);
    EXPECT_EQ(game.driver->TextOf(kLives), "7");
    EXPECT_EQ(game.driver->TextOf(kCoins), "123");
    EXPECT_EQ(game.driver->TextOf(kBomb + "/Count"), "2");
    EXPECT_EQ(game.driver->TextOf(kHint + "/Count"), "0");
    EXPECT_EQ(game.driver->TextOf(kProgress), "3/10");
    AnswerRight();
    EXPECT_EQ(game.driver->TextOf(kProgress), "4/10");
    EXPECT_TRUE(game.driver->IsShown(kText));
    EXPECT_FALSE(game.driver->IsShown(kPicture));
    EXPECT_FALSE(game.driver->IsShown(kSpelling));
}

TEST_F(PlayAreaTest, EveryFourthQuestionOfAVisitBringsAnInterstitial)
{
    OpenLevel(game, kGeneralKnowledge, 2);
    interstitials = 0;  // the category tile asked for one
    AnswerRight();
    AnswerRight();
    EXPECT_EQ(interstitials, 0);
    // Leaving after three questions starts the count again.
    Back();
    OpenLevel(game, kGeneralKnowledge, 2);
    interstitials = 0;
    // The question shown on opening is the first, so two right answers bring up the third and the
    // next answer the fourth, where the request is due. Both visits together give 2 + 3 + 4 = 9
    // right answers, which stays within the level's ten questions.
    for (int question = 2; question <= 3; ++question) AnswerRight();
    EXPECT_EQ(interstitials, 0);
    AnswerRight();
    EXPECT_EQ(interstitials, 1);
    for (int question = 5; question <= 8; ++question) AnswerRight();
    EXPECT_EQ(interstitials, 2);
}

TEST_F(PlayAreaTest, BackLandsOnTheCategoryScreenAtOnceAndKeepsTheProgress)
{
    OpenLevel(game, kGeneralKnowledge, 1);
    AnswerRight();
    const auto clicks = game.platform.audio.effects.size();
    game.driver->Tap("PlayArea/Header/Back");
    EXPECT_FALSE(game.driver->IsShown("PlayArea"));
    EXPECT_TRUE(game.driver->IsShown("LevelScreen"));
    EXPECT_EQ(game.platform.audio.effects.size(), clicks);
    EXPECT_EQ(DatabaseEntity::Get_CompleteLevelValue(Category(kGeneralKnowledge), 1), 1);
}

TEST_F(PlayAreaTest, ASecondPopUpWithinASecondIsHiddenByTheFirstTimer)
{
    DatabaseEntity::set_bomb(0);
    DatabaseEntity::set_hint(0);
    OpenLevel(game, kGeneralKnowledge, 0);
    game.driver->Tap(kBomb);
    game.driver->Advance(0.6);
    game.driver->Tap(kHint);
    EXPECT_EQ(game.driver->TextOf("PlayArea/SufficientPopUp/Message"), "You have not sufficient Hint.");
    // This is 1.1 seconds after the bomb tap but only 0.5 after the hint tap, so the timer that
    // hides the pop-up is the first one.
    game.driver->Advance(0.5);
    EXPECT_FALSE(game.driver->IsShown("PlayArea/SufficientPopUp"));
}

TEST_F(PlayAreaTest, EachCategoryShowsItsOwnStyle)
{
    struct Case {
        int category;
        // Must stay a reference: the check below compares addresses, and a copied string would
        // match none of the three styles.
        const std::string& style;
    };
    for (Case c : {Case{1, kPicture}, Case{2, kSpelling}, Case{5, kSpelling}, Case{6, kText}, Case{9, kPicture},
                   Case{13, kText}, Case{14, kPicture}, Case{15, kSpelling}}) {
        SCOPED_TRACE(c.category);
        OpenLevel(game, c.category);
        EXPECT_EQ(PlayArea::whichQuestion, c.category);
        for (const std::string* style : {&kPicture, &kText, &kSpelling})
            EXPECT_EQ(game.driver->IsShown(*style), style == &c.style);
        Back();
    }
}

}  // namespace
