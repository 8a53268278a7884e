/*
 * Plays, mutes and stops clips through one SdlAudio per test, then reads back its state,
 * SDL_mixer's channels and the error log. The log is static and outlives a test, so the fixture
 * empties it before the test body runs. CurrentEffect is checked ahead of the device check,
 * because the name of the clip asked for is kept even without a sound device.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/sdl/sdl_audio.h"

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest()
    {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    ~SdlAudioTest() override { engine::Log::SetEcho(true); }

    sdl::SdlAudio audio{std::string(TRIVEXA_SOURCE_DIR) + "/assets", true};
};

TEST_F(SdlAudioTest, OpensTheDummyDeviceWithoutSound)
{
    EXPECT_TRUE(audio.HasDevice()) << (engine::Log::ErrorLines().empty() ? "" : engine::Log::ErrorLines().back());
}

TEST_F(SdlAudioTest, ANewEffectCutsTheOneStillSounding)
{
    audio.PlayEffect("sounds/correct.wav");
    audio.PlayEffect("sounds/click.wav");
    EXPECT_EQ(audio.CurrentEffect(), "sounds/click.wav");
    if (!audio.HasDevice()) GTEST_SKIP() << "no sound device";
    EXPECT_TRUE(audio.IsEffectPlaying());
    EXPECT_EQ(Mix_Playing(-1), 1);  // one channel sounds, never two
    EXPECT_TRUE(engine::Log::ErrorLines().empty());
}

TEST_F(SdlAudioTest, MutingSilencesBothChannelsAndClipsStillStart)
{
    // The music starts before the muting and the effect after it, so both a clip already sounding
    // and one started while muted must end up at volume 0.
    audio.PlayMusic("sounds/music.ogg", true);
    audio.SetMuted(true);
    audio.PlayEffect("sounds/wrong.wav");
    EXPECT_TRUE(audio.IsMuted());
    EXPECT_EQ(audio.CurrentEffect(), "sounds/wrong.wav");
    if (!audio.HasDevice()) GTEST_SKIP() << "no sound device";
    EXPECT_EQ(audio.EffectVolume(), 0);
    EXPECT_EQ(audio.MusicVolume(), 0);
    EXPECT_TRUE(audio.IsMusicPlaying());

    audio.SetMuted(false);
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_EQ(audio.EffectVolume(), MIX_MAX_VOLUME);
    EXPECT_EQ(audio.MusicVolume(), MIX_MAX_VOLUME);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(SdlAudioTest, AMissingClipIsLoggedOnceAndNothingPlays)
{
    audio.PlayEffect("sounds/click.wav");
    audio.PlayEffect("sounds/none.wav");
    audio.PlayEffect("sounds/none.wav");
    audio.PlayMusic("sounds/none.ogg", true);
    // The name is that of the last clip asked for, though its file is missing.
    EXPECT_EQ(audio.CurrentEffect(), "sounds/none.wav");
    if (!audio.HasDevice()) GTEST_SKIP() << "no sound device";
    EXPECT_FALSE(audio.IsEffectPlaying());  // the missing clip still cut the click
    EXPECT_FALSE(audio.IsMusicPlaying());
    int lines = 0;
    // The comparison adds 1 or 0 per line: two plays of the missing clip must give a sum of 1.
    for (const auto& line : engine::Log::ErrorLines()) lines += line.find("sounds/none.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(engine::Log::ErrorContains("sounds/none.ogg"));
}

}  // namespace
