#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "data/database_entity.h"
#include "data/record/record_json.h"
#include "platform/sdl/curl_http_client.h"
#include "platform/sdl/curl_transfers.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "quiz_play.h"
#include "startup/game_config.h"
#include "trivexa/embedded_server.h"

namespace {

using namespace quiz_test;

// The game server on a free loopback port with the shipped pictures, documents in a fresh folder.
class GameServer {
public:
    GameServer()
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("trivexa-quiz-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder_);
        trivexa::EmbeddedServer::Options options;
        options.data_dir = folder_.string();
        options.content_dir = std::string(TRIVEXA_SOURCE_DIR) + "/content";
        options.redeem_settings = std::string(TRIVEXA_SOURCE_DIR) + "/assets/redeem_settings.json";
        std::string error;
        if (server_.Start(options, error) == 0) throw std::runtime_error(error);
    }
    ~GameServer()
    {
        server_.Stop();
        std::filesystem::remove_all(folder_);
    }
    std::string BaseUrl() const { return server_.BaseUrl(); }

private:
    std::filesystem::path folder_;
    trivexa::EmbeddedServer server_;
};

// Plays whole levels of the shipped bank the way a player who knows the answers would, with
// pictures, saves and the player's document going to the real server.
class QuizServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.platform.Services().http = &http_;
        GameConfig::Current().serverUrl = server.BaseUrl();
        GameConfig::Current().cloudUrl = server.BaseUrl() + "/players/";
        GameConfig::Current().geoUrl = server.BaseUrl() + "/geo";
        game.Start();
        ASSERT_TRUE(PlayUntil([this] { return game.driver->IsShown("MainScreen"); }));
    }
    // Frames until `done`, for at most ten seconds of real time.
    bool PlayUntil(const std::function<bool()>& done)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            game.driver->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool PictureShown(const std::string& style)
    {
        return game.driver->At(style + "/Picture/Image").Require<ui::RawImage>().texture != nullptr &&
               !game.driver->IsShown(style + "/Picture/Loading");
    }
    int Position(int category)
    {
        return DatabaseEntity::Get_CompletedSubQuestionValue(category - 1);
    }
    void TapLetter(char letter)
    {
        engine::Node& letters = game.driver->At(kSpelling + "/Abcd");
        for (const auto& button : letters.Children()) {
            if (button->Require<ui::Button>().interactable && button->Child(0).Require<ui::Text>().text == std::string(1, letter)) {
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
        auto answer = http_.Get(game.DocumentUrl().replace(0, std::string(TestGame::kCloud).size(),
                                                             server.BaseUrl() + "/players/"));
        PlayUntil([&] { return answer->IsDone(); });
        if (!answer->IsDone() || answer->Result().Failed()) return std::nullopt;
        DBEntity record;
        std::string error;
        if (!RecordJson::Read(answer->Result().body, record, error)) return std::nullopt;
        return record;
    }

    GameServer server;
    TestGame game;

private:
    sdl::CurlTransfers transfers_;
    sdl::CurlHttpClient http_{transfers_};
};

TEST_F(QuizServerTest, AWholeLevelOfEachStylePlaysThroughWithPicturesFromTheServer)
{
    const Question& bank = game.data.questionBank;
    OpenLevel(game, kLogo);
    for (int question = 0; question < 5; ++question) {
        SCOPED_TRACE(question);
        ASSERT_TRUE(PlayUntil([this] { return PictureShown(kPicture); }));
        ASSERT_TRUE(TapAnswer(game, kPicture, bank.LogoQuestion.at(static_cast<std::size_t>(Position(kLogo))).CorrectAns));
        game.driver->Advance(question < 4 ? 1.6 : 1.1);
    }
    ClaimAndLeave(kLogo);

    OpenLevel(game, kGeneralKnowledge);
    for (int question = 0; question < 5; ++question) {
        const QueAnsEntity& entry = bank.GeneralKnowledgeQuestion.at(static_cast<std::size_t>(Position(kGeneralKnowledge)));
        EXPECT_EQ(game.driver->TextOf(kText + "/Question/Text"), entry.Question);
        ASSERT_TRUE(TapAnswer(game, kText, entry.CorrectAns));
        game.driver->Advance(question < 4 ? 1.6 : 1.1);
    }
    ClaimAndLeave(kGeneralKnowledge);

    OpenLevel(game, kAnimals);
    for (int word = 0; word < 5; ++word) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(PlayUntil([this] { return PictureShown(kSpelling); }));
        for (char letter : bank.AnimalAndWorldQuestion.at(static_cast<std::size_t>(Position(kAnimals))).Answer) TapLetter(letter);
        game.driver->Advance(word < 4 ? 1.1 : 0.6);
    }
    ClaimAndLeave(kAnimals);
    EXPECT_EQ(DatabaseEntity::life(), 5);
    // The screens saved on closing: the player's document holds the coins and the three levels.
    const int coins = DatabaseEntity::coin();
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

} // namespace
