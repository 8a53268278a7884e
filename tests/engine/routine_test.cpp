/*
 * Checks when routines and tasks resume, and what ends them early. Routines belong to a node and
 * are abandoned when it is hidden; tasks belong to the scene and run on. Most tests use a small
 * scene in which a button's routine waits, hides its own screen and shows a target, writing each
 * step into the journal. Time moves only when a test advances the driver.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"
#include "platform/engine/async_op.h"

using ::testing::ElementsAre;

namespace {

// A screen whose button waits half a second, then hides its own screen and shows another.
class Switcher : public engine::Behaviour {
public:
    Switcher(engine::Node* target, std::vector<std::string>* journal) : target_(target), journal_(journal) {}

    void OnClick_Go() { StartCoroutine(Go()); }

    engine::Routine Go()
    {
        journal_->push_back("waiting");
        co_await engine::WaitForSeconds{0.5f};
        // Hiding the node abandons this routine, yet the code up to the next co_await still runs,
        // so the target is shown all the same.
        node().Hide();
        target_->Show();
        journal_->push_back("switched");
        co_await engine::NextFrame{};
        journal_->push_back("after hide");  // never: the routine was abandoned with its node
    }

private:
    engine::Node* target_;
    std::vector<std::string>* journal_;
};

class Runner : public engine::Behaviour {};

class RoutineTest : public EngineTest {
protected:
    RoutineTest()
    {
        target = &scene.Root().AddChild("Target");
        // Hidden before Load, so the target can become visible through the switch alone.
        target->Hide();
        auto& screen = scene.Root().AddChild("Screen");
        switcher = &screen.Add<Switcher>(target, &journal);
        runner = &scene.Root().AddChild("Runner").Add<Runner>();
        Load();
    }

    engine::Node* target;
    Switcher* switcher;
    Runner* runner;
};

TEST_F(RoutineTest, ARoutineThatHidesItsOwnNodeFinishesThatStepOnly)
{
    switcher->OnClick_Go();
    // The first step runs inside StartCoroutine, before any frame has passed.
    EXPECT_THAT(journal, ElementsAre("waiting"));
    driver.Advance(0.49);
    EXPECT_FALSE(target->IsShown());
    // Together 0.54 seconds, just past the wait of 0.5.
    driver.Advance(0.05);
    EXPECT_TRUE(target->IsShown());
    driver.Advance(1.0);
    EXPECT_THAT(journal, ElementsAre("waiting", "switched"));
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, HidingTheNodeBeforeTheWaitEndsAbandonsTheRoutine)
{
    switcher->OnClick_Go();
    driver.Advance(0.2);
    switcher->node().Hide();
    driver.Advance(1.0);
    EXPECT_FALSE(target->IsShown());
    EXPECT_THAT(journal, ElementsAre("waiting"));
}

// The first routine is due at 0.5 seconds and the second at 0.6. The first hides the screen and so
// abandons the second, which leaves two "waiting" and one "switched".
TEST_F(RoutineTest, TwoPressesWithinTheWaitSwitchOnce)
{
    switcher->OnClick_Go();
    driver.Advance(0.1);
    switcher->OnClick_Go();
    driver.Advance(1.0);
    EXPECT_THAT(journal, ElementsAre("waiting", "waiting", "switched"));
}

TEST_F(RoutineTest, WaitsFollowGameTimeFramesAndEndOfFrame)
{
    std::vector<std::string> order;
    // The lambda object dies with this statement while the routine lives on. The list is therefore
    // passed as an argument, held in the coroutine's frame, and not captured, which would dangle.
    runner->StartCoroutine([](std::vector<std::string>& out) -> engine::Routine {
        out.push_back("first step");
        co_await engine::NextFrame{};
        out.push_back("next frame");
        co_await engine::EndOfFrame{};
        out.push_back("end of frame");
        co_await engine::WaitForSeconds{0};
        out.push_back("zero wait lasts a frame");
    }(order));
    EXPECT_THAT(order, ElementsAre("first step"));
    driver.Step();
    // One step covers both waits: the routine resumes for the next frame and again at the end of
    // that same frame.
    EXPECT_THAT(order, ElementsAre("first step", "next frame", "end of frame"));
    driver.Step();
    EXPECT_EQ(order.back(), "zero wait lasts a frame");
}

TEST_F(RoutineTest, ARoutineAwaitsAnAsynchronousResult)
{
    auto op = engine::MakeAsync<int>();
    int got = 0;
    // The handle is taken by value, so the routine keeps its own copy for as long as it waits.
    runner->StartCoroutine(
        [](engine::AsyncHandle<int> pending, int& out) -> engine::Routine { out = co_await pending; }(op, got));
    driver.Advance(0.5);
    // Time alone does not finish the wait; the value arrives once Complete has been called and a
    // frame has run.
    EXPECT_EQ(got, 0);
    op->Complete(42);
    driver.Step();
    EXPECT_EQ(got, 42);
}

TEST_F(RoutineTest, TasksWaitMillisecondsAndOutliveHiddenNodes)
{
    int ticks = 0;
    scene.RunTask([](int& count) -> engine::Task {
        for (int i = 0; i < 3; ++i) {
            co_await engine::Delay{1000};
            ++count;
        }
    }(ticks));
    switcher->node().Hide();
    driver.Advance(2.5);
    // The ticks fall at about 1, 2 and 3 seconds, so 2.5 seconds see two of them and 3.5 all
    // three.
    EXPECT_EQ(ticks, 2);
    driver.Advance(1.0);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, StartingARoutineOnAHiddenNodeIsRefused)
{
    switcher->node().Hide();
    switcher->OnClick_Go();
    // The empty journal shows that calling Go merely creates the routine; its body waits for
    // StartCoroutine, which refuses here.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(engine::Log::ErrorContains("hidden"));
}

}  // namespace
