/*
 * Checks two guards against using something after its end: a handle that empties when its node is
 * destroyed, and a subscription that stops listening when its owner goes. Both tests look at the
 * state right after the end and again later, once the node is freed or the scope is left.
 */
#include "engine_fixture.h"

#include "platform/engine/action.h"
#include "platform/engine/node_handle.h"

namespace {

using LifetimeTest = EngineTest;

TEST_F(LifetimeTest, ANodeHandleEmptiesWhenItsNodeIsDestroyedAndStaysEmptyOnceFreed)
{
    engine::Node& kept = scene.Root().AddChild("kept");
    engine::Node& gone = scene.Root().AddChild("gone");
    Load();
    engine::NodeHandle keptHandle(kept), goneHandle(gone), none;
    EXPECT_EQ(keptHandle.Get(), &kept);
    EXPECT_EQ(goneHandle.Get(), &gone);
    EXPECT_FALSE(none);

    gone.Destroy();
    EXPECT_EQ(goneHandle.Get(), nullptr) << "destroyed in this frame, freed at its end";
    // Finishes the frame, which frees the node; from here gone may be compared by address but not
    // used.
    driver.Step();
    EXPECT_EQ(goneHandle.Get(), nullptr);
    EXPECT_FALSE(goneHandle);
    EXPECT_TRUE(goneHandle.Refers(gone)) << "still says which node it was, without touching it";
    EXPECT_EQ(keptHandle.Get(), &kept);
}

TEST_F(LifetimeTest, ASubscriptionEndsWithItsOwnerAndOnceOnly)
{
    engine::Action<int> channel;
    std::vector<int> heard;
    {
        engine::Subscription first = channel.Connect([&](int v) { heard.push_back(v); });
        engine::Subscription second = channel.Connect([&](int v) { heard.push_back(v * 10); });
        channel.Raise(1);
        engine::Subscription moved = std::move(second);
        second.End();  // moved from: ends nothing
        channel.Raise(2);
        // Assigning an empty subscription ends the one held, so the listener that multiplies by
        // ten misses the 3.
        moved = engine::Subscription();
        channel.Raise(3);
        EXPECT_EQ(channel.Count(), 1);
    }
    channel.Raise(4);
    EXPECT_TRUE(channel.Empty());
    // Raising 1 gives 1 and 10, raising 2 gives 2 and 20, raising 3 gives 3 alone, and 4 comes
    // after the scope and is not heard.
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2, 20, 3}));
}

}  // namespace
