#include <gtest/gtest.h>

#include "device/setting.h"
#include "game/game_config.h"
#include "game/sound_manager.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

constexpr const char* kCard = "SettingScreen/Content/Card/";

// A frame grabber that hands out a different picture each time and notes what was on screen.
class CountingCapture : public services::ScreenCapture {
public:
    explicit CountingCapture(TestGame& game) : game_(game) {}
    std::string CapturePng(int x, int y, int width, int height) override
    {
        // Noted at the moment of capture, because the share image is hidden again by the time the
        // test can look.
        shareImageShown.push_back(game_.driver->IsShown("SettingScreen/ShareImage"));
        requests.push_back({x, y, width, height});
        // The number is the count including this request, so the first picture is "png #1" and a
        // file's content tells which capture it came from.
        return "png #" + std::to_string(requests.size());
    }
    std::vector<std::vector<int>> requests;
    std::vector<bool> shareImageShown;

private:
    TestGame& game_;
};

void OpenSettingsFromMain(TestGame& game)
{
    game.StartAtMainScreen();
    game.driver->Tap("MainScreen/Setting");
    game.driver->Advance(UIManager::animDuration);
}

std::string SoundIcon(TestGame& game)
{
    return game.driver->At(std::string(kCard) + "Sound/Icon").Require<ui::Image>().sprite;
}

TEST(SettingScreenTest, TwoSoundPressesMuteBothChannelsThenUnmuteWithTheIconFollowing)
{
    TestGame game;
    OpenSettingsFromMain(game);
    // Drops the sounds made while opening the screen, so the count at the end covers just what
    // follows.
    game.platform.audio.effects.clear();

    game.driver->Tap(std::string(kCard) + "Sound");
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_TRUE(game.platform.audio.IsMuted());
    EXPECT_EQ(SoundIcon(game), "ui/sound_off.png");
    EXPECT_EQ(engine::Log::Lines().back(), "False");
    // An effect played while muted is still recorded but marked as not audible, which is how the
    // mute can be observed.
    SoundManager::Play_ButtonClick();
    EXPECT_FALSE(game.platform.audio.effects.back().audible);

    game.driver->Tap(std::string(kCard) + "Sound");
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_FALSE(game.platform.audio.IsMuted());
    EXPECT_EQ(SoundIcon(game), "ui/sound_on.png");
    EXPECT_EQ(engine::Log::Lines().back(), "True");
    // The sound button itself plays no click.
    EXPECT_EQ(game.platform.audio.effects.size(), 1u);
}

TEST(SettingScreenTest, SharingWritesTheScreenPictureAndHandsItOverEachTimeAnew)
{
    TestGame game;
    CountingCapture capture(game);
    game.platform.Services().screenCapture = &capture;
    GameConfig::Current().storeUrl = "https://store.test/trivexa";
    OpenSettingsFromMain(game);
    // Sound is switched off first, so the check at the end can tell an untouched switch from one
    // that was put back to on.
    game.driver->Tap(std::string(kCard) + "Sound");

    const std::string file = game.platform.files.TemporaryCachePath() + "/shared img.png";
    // Both rounds write to the same file name. The second must replace "png #1" with "png #2", or
    // the old picture would be shared again.
    for (int share = 1; share <= 2; ++share) {
        SCOPED_TRACE(share);
        game.driver->Tap(std::string(kCard) + "Share");
        // At 0.02 before the end of the wait nothing new has been handed over. The next 0.05 goes
        // 0.03 past it, which leaves room for the capture and the writing.
        game.driver->Advance(UIManager::animDuration - 0.02);
        EXPECT_EQ(game.platform.share.shared.size(), static_cast<size_t>(share - 1));
        game.driver->Advance(0.05);

        ASSERT_EQ(game.platform.share.shared.size(), static_cast<size_t>(share));
        const headless::SharedFile& sheet = game.platform.share.shared.back();
        EXPECT_EQ(sheet.path, file);
        EXPECT_EQ(sheet.subject, "Subject goes here");
        EXPECT_EQ(sheet.text,
                  "Download and enjoy the Trivexa is a trivia quiz game show & win virtual money and improve your "
                  "GK with Zentaro. \n https://store.test/trivexa");
        EXPECT_EQ(game.platform.files.ReadFile(file), "png #" + std::to_string(share));
        EXPECT_EQ(capture.requests.back(), (std::vector<int>{0, 0, 1024, 1024}));
        EXPECT_TRUE(capture.shareImageShown.back());
        EXPECT_FALSE(game.driver->IsShown("SettingScreen/ShareImage"));
    }
    // Sharing leaves the sound switch as it was.
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_EQ(SoundIcon(game), "ui/sound_off.png");
}

// The default capture counts the request but supplies no picture. The routine then has to log an
// error, leave the share sheet alone and still hide the share image.
TEST(SettingScreenTest, WithoutAPictureOfTheScreenNothingIsShared)
{
    TestGame game;
    OpenSettingsFromMain(game);

    game.driver->Tap(std::string(kCard) + "Share");
    game.driver->Advance(UIManager::animDuration + 0.05);

    EXPECT_EQ(game.platform.capture.requests, 1);
    EXPECT_TRUE(game.platform.share.shared.empty());
    EXPECT_TRUE(engine::Log::ErrorContains("Share: no picture of the screen could be taken"));
    EXPECT_FALSE(game.driver->IsShown("SettingScreen/ShareImage"));
}

TEST(SettingScreenTest, RateOpensTheStorePageAfterTheWait)
{
    TestGame game;
    // Set before the button is pressed, since the page to open comes from the configuration.
    GameConfig::Current().storeUrl = "https://store.test/trivexa";
    OpenSettingsFromMain(game);

    game.driver->Tap(std::string(kCard) + "RateUs");
    EXPECT_EQ(LastEffect(game), "sounds/click.wav");
    game.driver->Advance(UIManager::animDuration - 0.02);
    EXPECT_TRUE(game.platform.urls.opened.empty());
    game.driver->Advance(0.02);
    EXPECT_EQ(game.platform.urls.opened, std::vector<std::string>{"https://store.test/trivexa"});
    // Rating must not touch the sound switch, which sits on the same card.
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_EQ(SoundIcon(game), "ui/sound_on.png");
}

// The card can be opened from two screens, and closing it must leave whichever one it was opened
// from on show.
TEST(SettingScreenTest, CloseLeavesTheOpeningScreenShownAndSaves)
{
    const struct {
        const char* opener;
        const char* button;
    } cases[] = {{"MainScreen", "MainScreen/Setting"}, {"LevelScreen", "LevelScreen/Setting"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        TestGame game;
        game.StartAtMainScreen();
        if (std::string(c.opener) == "LevelScreen") TapStart(game);
        game.driver->Tap(c.button);
        game.driver->Advance(UIManager::animDuration);
        const int saves = PutCount(game);

        game.driver->Tap(std::string(kCard) + "Close");
        game.driver->Advance(UIManager::animDuration);
        EXPECT_FALSE(game.driver->IsShown("SettingScreen"));
        EXPECT_TRUE(game.driver->IsShown(c.opener));
        game.driver->Step();
        // Exactly one save is expected, so saving twice would fail too. One frame after the hide
        // is enough for the request to be counted.
        EXPECT_EQ(PutCount(game), saves + 1);
    }
}

}  // namespace
