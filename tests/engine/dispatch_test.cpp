/*
 * Checks that an exception in one handler, update, routine or task is logged without stopping the
 * others, and that static state set up by a scene goes away with it. It also covers the order and
 * removal of listeners on an Action. The scene tests build their nodes first, then call Load and
 * let the driver run frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"
#include "platform/engine/action.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

// Counts before it throws, so the count shows whether later frames still call Update.
class Faulty : public engine::Behaviour {
public:
    int updates = 0;
    void Update() override
    {
        ++updates;
        throw std::out_of_range("update went wrong");
    }
};

// A class-level registration, as the game's singletons keep them.
class Registry : public engine::Behaviour {
public:
    static inline Registry* Instance = nullptr;
    void Awake() override
    {
        if (Instance) return;
        Instance = this;
        // The static outlives the scene. Without this teardown the next scene's Awake would find
        // the old pointer, return early and leave it dangling.
        engine::Scene::Current().AddTeardown([] { Instance = nullptr; });
    }
};

class DispatchTest : public EngineTest {};

TEST_F(DispatchTest, ErrorsEndOnlyTheStepTheyHappenIn)
{
    auto& node = scene.Root().AddChild("Faulty");
    auto& faulty = node.Add<Faulty>();
    auto& button = node.Add<ui::Button>();
    node.Add<ui::Image>();
    bool secondHandlerRan = false;
    // Added ahead of the second listener on purpose: the second can run only if this exception is
    // caught per listener.
    button.AddListener([] { throw std::out_of_range("click went wrong"); });
    button.AddListener([&] { secondHandlerRan = true; });
    Load();

    driver.Tap("Faulty");
    faulty.StartCoroutine([]() -> engine::Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine went wrong");
    }());
    scene.RunTask([]() -> engine::Task {
        co_await engine::Delay{1};
        throw std::runtime_error("task went wrong");
    }());
    // Long enough for several frames and for the task's delay of 1 millisecond, so each of the
    // failures has happened by the checks below.
    driver.Advance(0.1);

    EXPECT_TRUE(secondHandlerRan);
    EXPECT_GT(faulty.updates, 1);
    for (const char* text : {"click went wrong", "update went wrong", "routine went wrong", "task went wrong"}) {
        EXPECT_TRUE(engine::Log::ErrorContains(text)) << text;
    }
    // The routine that threw must be dropped, not kept for another try.
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(DispatchTest, ClassLevelStateIsFreshInEveryScene)
{
    EXPECT_EQ(Registry::Instance, nullptr);
    auto& first = scene.Root().AddChild("First").Add<Registry>();
    scene.Root().AddChild("Second").Add<Registry>();
    Load();
    EXPECT_EQ(Registry::Instance, &first);  // the first one registered wins
}

// When the test above has run in the same process, null here shows that its scene's teardown
// emptied the static.
TEST_F(DispatchTest, ClassLevelStateIsFreshInEverySceneAgain) { EXPECT_EQ(Registry::Instance, nullptr); }

TEST(ActionTest, RaisesInOrderAndUnsubscribeRemoves)
{
    engine::Action<std::string> channel;
    channel.Raise("nobody listens");
    std::vector<std::string> heard;
    auto first = channel.Subscribe([&](const std::string& text) { heard.push_back("1:" + text); });
    channel.Subscribe([&](const std::string& text) { heard.push_back("2:" + text); });
    channel.Raise("a");
    // Removes the first listener alone, so "b" reaches the second and the list ends with "2:b".
    channel.Unsubscribe(first);
    channel.Raise("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "2:a", "2:b"}));
}

}  // namespace
