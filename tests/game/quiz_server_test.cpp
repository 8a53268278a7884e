/*
 * Plays one full level of each quiz style against a game server on the loopback interface and then
 * checks what that server has stored. The fixture starts the server, connects a game to it and
 * waits for the main screen. Each level is opened, answered from the question bank and left
 * through the completion screen, which pays the coins. At the end the player's document is fetched
 * over HTTP and compared with the coins and progress held in the game. Pictures and saves take
 * real requests, so the test waits with PlayUntil where it depends on them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "data/database_entity.h"
#include "data/record/record_json.h"
#include "loopback_game_server.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "quiz_play.h"
#include "server_backed_game.h"

namespace {

using namespace quiz_test;

// Plays whole levels of the shipped bank the way a player who knows the answers would, with
// pictures, saves and the player's document going to the real server.
class QuizServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.Start();
        ASSERT_TRUE(PlayUntil([this] { return game.driver->IsShown("MainScreen"); }));
    }
    bool PlayUntil(const std::function<bool()>& done) { return player.PlayUntil(done); }
    bool PictureShown(const std::string& style)
    {
        // Both conditions are needed: the texture has to be set and the loading sign gone before
        // the picture counts as shown.
        return game.driver->At(style + "/Picture/Image").Require<ui::RawImage>().texture != nullptr &&
               !game.driver->IsShown(style + "/Picture/Loading");
    }
    // The number of questions done in the category, which is also the index in the bank of the
    // question now on screen.
    int Position(int category) { return DatabaseEntity::Get_CompletedSubQuestionValue(category - 1); }
    void TapLetter(char letter)
    {
        engine::Node& letters = game.driver->At(kSpelling + "/Abcd");
        for (const auto& button : letters.Children()) {
            // A letter button that has been used is no longer interactable, so a word with the
            // same letter twice takes a different button each time.
            if (button->Require<ui::Button>().interactable &&
                button->Child(0).Require<ui::Text>().text == std::string(1, letter)) {
                game.driver->Tap(kSpelling + "/Abcd/" + button->Name());
                return;
            }
        }
        FAIL() << "no letter " << letter;
    }
    // Leaves the finished level for the level list, claiming its coins.
    void ClaimAndLeave(int category)
    {
        ASSERT_TRUE(PlayUntil([this] { return game.driver->IsShown("CompleteScreeen"); }));
        // Read after the completion screen appears and before the claim, so the ten coins are
        // measured on their own.
        const int coins = DatabaseEntity::coin();
        game.driver->Tap("CompleteScreeen/Card/Claim");
        EXPECT_EQ(DatabaseEntity::coin(), coins + 10);
        game.driver->Tap("CompleteScreeen/Card/Level");
        EXPECT_TRUE(game.driver->IsShown("SubLevelScreen"));
        EXPECT_EQ(DatabaseEntity::Get_CompletedSubLevelValue(category - 1), 1);
        UIManager::Instance->SubLevelScreen->Hide();
    }

    // The player's document as the server holds it now.
    std::optional<DBEntity> StoredDocument()
    {
        // Swaps the cloud prefix of the document's address for the local server's, so the read
        // goes to the place where the saves end up.
        auto answer = player.Http().Get(
            game.DocumentUrl().replace(0, std::string(TestGame::kCloud).size(), server.BaseUrl() + "/players/"));
        PlayUntil([&] { return answer->IsDone(); });
        // An answer that has not come, has failed or cannot be parsed gives no document, which the
        // caller treats as a reason to ask again.
        if (!answer->IsDone() || answer->Result().Failed()) return std::nullopt;
        DBEntity record;
        std::string error;
        if (!RecordJson::Read(answer->Result().body, record, error)) return std::nullopt;
        return record;
    }

    // The order of these members matters. The server must exist before the player asks for its
    // address, and since members are destroyed in reverse, it also outlives the player; game is
    // only a reference into player.
    LoopbackGameServer server;
    ServerBackedGame player{server.BaseUrl()};
    TestGame& game = player.game;
};

TEST_F(QuizServerTest, AWholeLevelOfEachStylePlaysThroughWithPicturesFromTheServer)
{
    const Question& bank = game.data.questionBank;
    OpenLevel(game, kLogo);
    for (int question = 0; question < 5; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(PlayUntil([this] { return PictureShown(kPicture); }));
        ASSERT_TRUE(TapAnswer(game, kPicture,
                              bank.Pictures("LogoQuestion").at(static_cast<std::size_t>(Position(kLogo))).CorrectAns));
        // The first four answers need time for the next question to appear. After the fifth the
        // level is over and ClaimAndLeave waits for the completion screen.
        game.driver->Advance(question < 4 ? 1.6 : 1.1);
    }
    ClaimAndLeave(kLogo);

    OpenLevel(game, kGeneralKnowledge);
    for (int question = 0; question < 5; ++question) {
        const QueAnsEntity& entry =
            bank.Texts("GeneralKnowledgeQuestion").at(static_cast<std::size_t>(Position(kGeneralKnowledge)));
        EXPECT_EQ(game.driver->TextOf(kText + "/Question/Text"), entry.Question);
        ASSERT_TRUE(TapAnswer(game, kText, entry.CorrectAns));
        game.driver->Advance(question < 4 ? 1.6 : 1.1);
    }
    ClaimAndLeave(kGeneralKnowledge);

    OpenLevel(game, kAnimals);
    for (int word = 0; word < 5; ++word) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(PlayUntil([this] { return PictureShown(kSpelling); }));
        for (char letter :
             bank.Spellings("AnimalAndWorldQuestion").at(static_cast<std::size_t>(Position(kAnimals))).Answer)
            TapLetter(letter);
        game.driver->Advance(word < 4 ? 1.1 : 0.6);
    }
    ClaimAndLeave(kAnimals);
    // Lives are still at five, so none of the fifteen answers was taken as wrong.
    EXPECT_EQ(DatabaseEntity::life(), 5);
    // The screens saved on closing: the player's document holds the coins and the three levels.
    const int coins = DatabaseEntity::coin();
    // A save may still be on its way, so the document is fetched anew until it matches.
    // StoredDocument itself calls PlayUntil while it waits, so the calls are nested here.
    EXPECT_TRUE(PlayUntil([&] {
        std::optional<DBEntity> stored = StoredDocument();
        if (!stored || stored->Coin != coins) return false;
        for (int category : {kLogo, kGeneralKnowledge, kAnimals}) {
            const SubLevelEntity& progress = stored->NoOfSubLevel.at(static_cast<std::size_t>(category - 1));
            if (progress.CompletedSubLevel != 1 || progress.CompletedSubQuestion != 5) return false;
        }
        return true;
    }));
}

}  // namespace
