#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/database_entity.h"
#include "platform/engine/log.h"
#include "quiz_play.h"

namespace {

using namespace quiz_test;

struct BombCase {
    const char* name;
    int category;
    int right;                          // display position of the right answer (rotation fixed at 0)
    std::vector<int> wrongTaps;         // answered wrong before the first bomb
    std::vector<std::set<int>> hidden;  // hidden positions after each press
    std::vector<int> logged;            // the position each press writes
    bool answers;                       // the last press answers for the player
};

// The picture quiz answers for the player only when the bomb stopped at the third button, the
// text quiz from the third on, also when nothing was left to hide.
TEST(QuizBombTest, BombsHideWrongAnswersInDisplayOrderAndAnswerByStyle)
{
    const std::vector<BombCase> cases = {
        {"text, right fourth", kGeneralKnowledge, 4, {}, {{1}, {1, 2}, {1, 2, 3}}, {1, 2, 3}, true},
        {"text, right third", kGeneralKnowledge, 3, {}, {{1}, {1, 2}, {1, 2, 4}}, {1, 2, 4}, true},
        {"text, right first", kGeneralKnowledge, 1, {}, {{2}, {2, 3}}, {2, 3}, true},
        {"text, only right left", kGeneralKnowledge, 2, {1, 3, 4}, {{1, 3, 4}}, {4}, true},
        {"picture, right fourth", kLogo, 4, {}, {{1}, {1, 2}, {1, 2, 3}}, {1, 2, 3}, true},
        {"picture, right first", kLogo, 1, {}, {{2}, {2, 3}}, {2, 3}, true},
        {"picture, right third", kLogo, 3, {}, {{1}, {1, 2}, {1, 2, 4}, {1, 2, 4}}, {1, 2, 4, 4}, false},
    };
    for (const BombCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;
        game.data.questionBank.textLists["GeneralKnowledgeQuestion"] = TextQuestions(20, c.right);
        game.data.questionBank.pictureLists["LogoQuestion"] = PictureQuestions(20, c.right);
        game.StartAtMainScreen("null");
        DatabaseEntity::set_bomb(10);
        const std::string style = c.category == kLogo ? kPicture : kText;
        FixRotation(0);
        OpenLevel(game, c.category);
        for (int position : c.wrongTaps) {
            game.driver->Tap(Answer(style, position));
            game.driver->Advance(1.1);
        }
        const int livesBefore = DatabaseEntity::life();
        for (std::size_t press = 0; press < c.hidden.size(); ++press) {
            SCOPED_TRACE(press + 1);
            game.driver->Tap(kBomb);
            EXPECT_EQ(engine::Log::Lines().back(), std::to_string(c.logged[press]));
            for (int position = 1; position <= 4; ++position)
                EXPECT_EQ(game.driver->IsShown(Answer(style, position)), c.hidden[press].count(position) == 0);
            EXPECT_EQ(DatabaseEntity::bomb(), 10 - static_cast<int>(press) - 1);
        }
        game.driver->Advance(0.6);
        EXPECT_EQ(DatabaseEntity::Get_CompletedSubQuestionValue(Category(c.category)), c.answers ? 1 : 0);
        EXPECT_EQ(DatabaseEntity::life(), livesBefore);
    }
}

}  // namespace
