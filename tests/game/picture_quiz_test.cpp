/*
 * Checks where the picture quiz gets its pictures and what happens when one comes late or not at
 * all. The tests script answers for two addresses, a file URL in the persistent data folder that
 * acts as the cache and a URL on the game server, with tiny PNG headers as bodies. They then open
 * the first logo level and inspect the image node, its loading sign and the stored count of
 * answered questions. Holding the HTTP client keeps a picture under way while the quiz goes on.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "data/database_entity.h"
#include "platform/engine/log.h"
#include "platform/ui/raw_image.h"
#include "quiz_play.h"

namespace {

using namespace quiz_test;
using headless::ScriptedHttpClient;

// Just enough of a PNG for the texture reader: signature and header with the size.
std::string Png(std::uint32_t size)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is given because the literal begins with zero bytes, where a plain C string would
    // end. 0x0d is 13, the size of the header data: four bytes of width, four of height and the
    // five zero bytes added last.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Most significant byte first, as PNG stores numbers: 300 becomes 00 00 01 2c.
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((size >> shift) & 0xff);
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((size >> shift) & 0xff);
    return bytes + std::string(5, '\0');
}

const std::string kImage = kPicture + "/Picture/Image";
const std::string kLoading = kPicture + "/Picture/Loading";

class PictureQuizTest : public ::testing::Test {
protected:
    // Only fills the question bank. Each test starts the game itself, so it can script answers
    // before that.
    void SetUp() override { game.data.questionBank.pictureLists["LogoQuestion"] = PictureQuestions(20); }
    void Open() { OpenLevel(game, kLogo, 0); }
    std::string CacheUrl(const std::string& name)
    {
        return "file://" + game.platform.files.PersistentDataPath() + "/QuizGame/Logo/" + name + ".png";
    }
    const ui::RawImage& Picture() { return game.driver->At(kImage).Require<ui::RawImage>(); }
    int RunningCount() { return DatabaseEntity::Get_CompletedSubQuestionValue(Category(kLogo)); }

    TestGame game;
};

TEST_F(PictureQuizTest, PictureComesFromTheCacheAndTheServerStandsInForAMissingFile)
{
    const std::string server = std::string(TestGame::kServer) + "/Games_and_Apps/trivexa/QuizGame/Logo/pic0.png";
    struct Case {
        bool cached;
        bool onServer;
        int drawnSize;  // 0: nothing drawn
    };
    // The cached picture is 300 wide and the server's 200, so the drawn width tells which one was
    // used.
    for (Case c : {Case{true, false, 300}, Case{false, true, 200}, Case{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.cached << c.onServer);
        TestGame fresh;
        fresh.data.questionBank.pictureLists["LogoQuestion"] = PictureQuestions(20);
        std::string cache = "file://" + fresh.platform.files.PersistentDataPath() + "/QuizGame/Logo/pic0.png";
        if (c.cached) fresh.platform.http.On("GET", cache, ScriptedHttpClient::Ok(Png(300)));
        if (c.onServer) fresh.platform.http.On("GET", server, ScriptedHttpClient::Ok(Png(200)));
        fresh.StartAtMainScreen("null");
        OpenLevel(fresh, kLogo, 0);
        fresh.driver->Advance(0.2);
        const auto& picture = fresh.driver->At(kImage).Require<ui::RawImage>();
        EXPECT_EQ(picture.texture ? picture.texture->width : 0, c.drawnSize);
        EXPECT_EQ(fresh.driver->IsShown(kLoading), c.drawnSize == 0);
        if (c.drawnSize) {
            EXPECT_EQ(fresh.driver->At(kImage).rect.sizeDelta.x, c.drawnSize);
        }
        EXPECT_EQ(fresh.platform.http.CountRequests("GET", cache), 1);
        EXPECT_EQ(fresh.platform.http.CountRequests("GET", server), c.cached ? 0 : 1);
    }
}

TEST_F(PictureQuizTest, APictureArrivingAfterItsQuestionWasReplacedIsNotDrawn)
{
    game.platform.http.On("GET", CacheUrl("pic0"), ScriptedHttpClient::Ok(Png(300)));
    game.StartAtMainScreen("null");
    // Held before the level opens, so the request for pic0 stays unanswered until the second
    // question is up.
    game.platform.http.Hold(true);
    Open();
    ASSERT_TRUE(TapAnswer(game, kPicture, RightText(game, kPicture)));
    game.driver->Advance(1.6);
    ASSERT_EQ(RunningCount(), 1);
    // The first question's picture now arrives; the second question has none.
    game.platform.http.Hold(false);
    game.driver->Advance(0.2);
    EXPECT_EQ(Picture().texture, nullptr);
    EXPECT_TRUE(game.driver->IsShown(kLoading));
}

TEST_F(PictureQuizTest, AQuestionCanBeAnsweredWhileItsPictureIsStillLoading)
{
    game.StartAtMainScreen("null");
    // No picture is scripted and the client is held, so the answer must count without waiting for
    // the load.
    game.platform.http.Hold(true);
    Open();
    EXPECT_TRUE(game.driver->IsShown(kLoading));
    ASSERT_TRUE(TapAnswer(game, kPicture, RightText(game, kPicture)));
    game.driver->Advance(0.6);
    EXPECT_EQ(RunningCount(), 1);
}

}  // namespace
