/*
 * Checks the sound switch and the playing of effects and music against an audio device that
 * records each effect with its path and whether it could be heard. The last test removes the
 * device and plays on.
 */
#include <gtest/gtest.h>

#include "game/sound_manager.h"
#include "screens_helpers.h"

namespace {

using namespace screens_test;

TEST(SoundManagerTest, EffectsShareOneChannelAndMusicLoopsFromTheStart)
{
    TestGame game;
    game.Start();
    auto& audio = game.platform.audio;
    EXPECT_EQ(audio.music, "sounds/music.ogg");
    EXPECT_TRUE(audio.musicLooping);

    SoundManager::Play_ButtonClick();
    SoundManager::Play_ButtonClick();
    SoundManager::Play_CorrectAnswer();
    SoundManager::Play_WrongAnswer();
    ASSERT_EQ(audio.effects.size(), 4u);
    EXPECT_EQ(audio.effects[1].path, "sounds/click.wav");
    EXPECT_EQ(audio.effects[2].path, "sounds/correct.wav");
    // The calls are recorded in order, and the latest one is the current effect of the shared
    // channel.
    EXPECT_EQ(audio.CurrentEffect(), "sounds/wrong.wav");
}

TEST(SoundManagerTest, TheSwitchMutesBothChannelsAndTwoTogglesRestoreIt)
{
    TestGame game;
    game.Start();
    auto& audio = game.platform.audio;
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_FALSE(audio.IsMuted());

    SoundManager::Play_SoundOnOFF();
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_TRUE(audio.IsMuted());
    SoundManager::Play_WrongAnswer();
    // The muted effect is recorded all the same, so silence shows in its flag and not in a missing
    // entry.
    ASSERT_EQ(audio.effects.size(), 1u);
    EXPECT_FALSE(audio.effects[0].audible);

    SoundManager::Play_SoundOnOFF();
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_EQ(audio.effects.size(), 1u);  // nothing replayed
}

TEST(SoundManagerTest, EveryLaunchStartsWithSoundOn)
{
    {
        // The first game ends muted and is destroyed. The switch is reached through static calls,
        // so the second game would expose a state carried over.
        TestGame game;
        game.Start();
        SoundManager::Play_SoundOnOFF();
        ASSERT_FALSE(SoundManager::IsSoundOn());
    }
    TestGame game;
    game.Start();
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_FALSE(game.platform.audio.IsMuted());
}

TEST(SoundManagerTest, ButtonsStillWorkWithoutAnAudioDevice)
{
    TestGame game;
    // Removed before the start, so the presses below run with no device to play on.
    game.platform.Services().audio = nullptr;
    StartAtCategoryScreen(game);
    game.driver->Tap("LevelScreen/Categories/1");
    game.driver->Advance(0.5);
    game.driver->Tap(Row(1, "play"));
    EXPECT_TRUE(game.driver->IsShown("PlayArea"));
}

}  // namespace
