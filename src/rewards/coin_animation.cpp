/*
 * Launches the coins as a chain: each run of the routine sends off one copy, waits, then starts
 * the next run while the counter is below the requested total.
 */
#include "rewards/coin_animation.h"

#include "platform/engine/scene.h"

void CoinAnimation::StartCoinAnimation(int value)
{
    counter = 0;
    endCounter = value;
    StartCoroutine(AnimationStart());
}

engine::Routine CoinAnimation::AnimationStart()
{
    ++counter;
    engine::Scene& scene = engine::Scene::Current();
    engine::Node& copy = scene.Instantiate(*coin, node());
    copy.Show();
    scene.Tweens().Move(copy, Target(), FlightSeconds).OnComplete([&copy] { copy.Destroy(); });
    co_await engine::WaitForSeconds{LaunchSeconds};
    if (counter < endCounter) StartCoroutine(AnimationStart());
}

engine::Vec2 CoinAnimation::Target() const
{
    engine::Rect self = node().WorldRect();
    // The copies are positioned from this node's corner, not from the world's origin.
    return endObject->WorldRect().Center() - engine::Vec2{self.x, self.y};
}
