/*
 * Checks the countdowns of level locks and of the energy-ad cool-down in a headless game on
 * simulated time. A test builds a stored record, starts a game from it, sets or resumes timers,
 * advances the driver and reads the remaining seconds back through DatabaseEntity. The remaining
 * seconds are shared state held there, so two clocks started on one lock both draw on the same
 * value. A new clock takes its first second inside the start call, which is why the expected
 * numbers are one lower than the value set.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/database_entity.h"
#include "game/timer.h"
#include "platform/engine/log.h"
#include "startup_helpers.h"

namespace {

using startup_test::CountLines;
using startup_test::StoredRecord;

// A stored record with the given cool-down length: tuning travels with the record.
std::string WithCooldown(int timeValue, const std::function<void(nlohmann::json&)>& more = {})
{
    return StoredRecord([&](nlohmann::json& record) {
        record["TimeValue"] = timeValue;
        // Runs after TimeValue is set, so a caller can still override it. The check matters
        // because calling an empty std::function throws.
        if (more) more(record);
    });
}

// Quarter seconds are exact in binary, so whole seconds land on frames.
void AdvanceSeconds(TestGame& game, double seconds) { game.driver->Advance(seconds, 0.25); }

TEST(TimerTest, LevelLockCountsDownOncePerSecondFromItsStartAndStopsAtZero)
{
    struct Case {
        int startValue;
        int rightAfterStart;
    };
    // With 3 the start call leaves 2, one second leaves 1 and the next leaves 0. With 1 the start
    // call already reaches 0, and with 0 there is nothing to take.
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
        SCOPED_TRACE(c.startValue);
        std::string stored = WithCooldown(c.startValue);
        TestGame game;
        game.StartAtMainScreen(stored);
        // Kept as a baseline, so that lines logged before the timer starts do not enter the
        // comparison below.
        int ticksBefore = CountLines("Time Update..");

        DatabaseEntity::Set_TimerValue(0, 0);
        Timer::StartTimer(0, 0);
        EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 0), c.rightAfterStart);
        if (c.startValue > 1) {
            // Stops one second short of the end: the start call took one second and this takes all
            // but the last, so 3 gives an advance of 1 and a value of 1.
            AdvanceSeconds(game, c.startValue - 2);
            EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 0), 1);
        }
        AdvanceSeconds(game, c.startValue > 1 ? 1 : 0);
        EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 0), 0);
        AdvanceSeconds(game, 3);
        EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 0), 0);
        // One line is logged per second taken, including the one in the start call. A clock still
        // ticking at zero during the extra three seconds would raise this count even if the value
        // stayed 0.
        EXPECT_EQ(CountLines("Time Update..") - ticksBefore, c.startValue);
    }
}

TEST(TimerTest, EnergyAdCooldownCountsDownLikeALevelLock)
{
    std::string stored = WithCooldown(3);
    TestGame game;
    game.StartAtMainScreen(stored);
    DatabaseEntity::Set_EnergyAdsTimerValue();
    Timer::StartAdsTimer();
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 2);
    AdvanceSeconds(game, 2);
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 0);
    AdvanceSeconds(game, 2);
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 0);
}

TEST(TimerTest, TwoCountdownsOnOneLockTakeTwoSecondsPerSecondAndNeverGoBelowZero)
{
    std::string stored = WithCooldown(5);
    TestGame game;
    game.StartAtMainScreen(stored);
    DatabaseEntity::Set_TimerValue(1, 0);
    Timer::StartTimer(1, 0);
    Timer::StartTimer(1, 0);
    // Each start takes a second at once, so 5 becomes 3, and the next second takes two more,
    // leaving 1. In the second after that one clock takes the last unit and the other must find
    // zero, not go to -1.
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(1, 0), 3);
    AdvanceSeconds(game, 1);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(1, 0), 1);
    AdvanceSeconds(game, 1);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(1, 0), 0);
    AdvanceSeconds(game, 2);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(1, 0), 0);
}

TEST(TimerTest, StartOfTheGameResumesTheSavedLocksAndTheAdCooldown)
{
    // The saved remainders differ from the full length of 180, so a resume that began again from
    // the full cool-down would show 179 instead of 36.
    std::string stored = WithCooldown(180, [](nlohmann::json& record) {
        record["NoOfSubLevel"][0]["LevelTimer"][1]["LevelTime"] = 37;
        record["NoOfSubLevel"][2]["LevelTimer"][0]["LevelTime"] = 5;
        record["adsTimer"] = 4;
    });
    TestGame game;
    game.StartAtMainScreen(stored);
    // The clocks start as the main screen shows: each has already lost its first second.
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 1), 36);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(2, 0), 4);
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 3);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 0), 0);
    // One line per resumed clock: two locks and the ad cool-down. Locks saved at zero start no
    // clock.
    EXPECT_EQ(CountLines("Time Update.."), 3);

    AdvanceSeconds(game, 4);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 1), 32);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(2, 0), 0);
    EXPECT_EQ(DatabaseEntity::Get_EnergyAdsTimerValue(), 0);
}

TEST(TimerTest, ARecordLoadedAfterTheMainScreenShowedStillRunsItsLocks)
{
    std::string stored =
        WithCooldown(180, [](nlohmann::json& record) { record["NoOfSubLevel"][0]["LevelTimer"][0]["LevelTime"] = 10; });
    TestGame game;
    game.platform.http.On("GET", game.DocumentUrl(), headless::ScriptedHttpClient::Ok(stored));
    // Holds the record's reply back, so the main screen appears before there are any locks to
    // resume.
    game.platform.http.Hold(true);
    game.Start();
    game.driver->Advance(5);
    ASSERT_TRUE(game.driver->IsShown("MainScreen"));

    game.platform.http.Hold(false);
    // This single step delivers the reply and also starts the clock, so the saved 10 already reads
    // 9.
    game.driver->Step();
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 0), 9);
    AdvanceSeconds(game, 3);
    EXPECT_EQ(DatabaseEntity::Get_TimerValue(0, 0), 6);
}

TEST(TimerTest, ALevelOutsideTheRecordEndsItsCountdownWithAnErrorAndChangesNothing)
{
    std::string stored = WithCooldown(3);
    TestGame game;
    game.StartAtMainScreen(stored);
    // Comparing the whole written record catches a stray change anywhere in it, not just in one
    // timer.
    std::string before = RecordJson::Write(DatabaseEntity::_THIS->dB);
    Timer::StartTimer(99, 0);
    Timer::StartTimer(0, 9999);
    AdvanceSeconds(game, 1);
    EXPECT_TRUE(engine::Log::ErrorContains("category index 99"));
    EXPECT_EQ(RecordJson::Write(DatabaseEntity::_THIS->dB), before);
}

}  // namespace
