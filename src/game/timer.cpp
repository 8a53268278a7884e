/*
 * Runs each countdown as a scene task that rereads its value from the player record before every
 * step. The tasks share nothing but that record.
 */
#include "game/timer.h"

#include "data/database_entity.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace {

constexpr int kTickMilliseconds = 1000;

void Run(engine::Task task) { engine::Scene::Current().RunTask(std::move(task)); }

}  // namespace

// Running countdowns are not detected: a repeated call adds another to each value still above 0.
void Timer::StartAllTimer()
{
    for (int i = 0; i < DatabaseEntity::Count_MainLevelEntity(); ++i) {
        for (int j = 0; j < DatabaseEntity::Count_NoOfLevel(i); ++j) Run(TimeUpdate(i, j));
    }
    Run(AdsTimeUpdate());
}

void Timer::StartTimer(int i, int j) { Run(TimeUpdate(i, j)); }

void Timer::StartAdsTimer() { Run(AdsTimeUpdate()); }

engine::Task Timer::TimeUpdate(int i, int j)
{
    // The update comes before the wait: a value of 3 drops at 0, 1 and 2 seconds, and the check at
    // 3 seconds ends the loop.
    while (DatabaseEntity::Get_TimerValue(i, j) > 0) {
        engine::Log::Write("Time Update..");
        DatabaseEntity::Set_TimerUpdate(i, j);
        co_await engine::Delay{kTickMilliseconds};
    }
}

engine::Task Timer::AdsTimeUpdate()
{
    while (DatabaseEntity::Get_EnergyAdsTimerValue() > 0) {
        engine::Log::Write("Time Update..");
        DatabaseEntity::Set_EnergyAdsTimerUpdate();
        co_await engine::Delay{kTickMilliseconds};
    }
}
