/*
 * Switches screens for the other behaviours, which reach it through Instance. Open, Overlay and
 * Close all run SwitchAfter as a coroutine on the calling behaviour, while OpenNow switches
 * without a wait.
 */
#include "screens/ui_manager.h"

#include "platform/engine/scene.h"

UIManager* UIManager::Instance = nullptr;
float UIManager::animDuration = 0.5f;

namespace {

// A null pointer skips its half: Overlay hides nothing and Close shows nothing. Both nodes must
// still exist when the wait ends.
engine::Routine SwitchAfter(float wait, engine::Node* hide, engine::Node* show)
{
    co_await engine::WaitForSeconds{wait};
    if (hide) hide->Hide();
    if (show) show->Show();
}

} // namespace

void UIManager::Awake()
{
    // The first manager to wake stays registered until the scene is torn down.
    if (Instance) return;
    Instance = this;
    engine::Scene::Current().AddTeardown([] {
        Instance = nullptr;
        animDuration = 0.5f;
    });
}

void UIManager::Interstitial()
{
    // The callback is optional; without one the call does nothing.
    if (showInterstitial) showInterstitial();
}

void UIManager::Rewarded()
{
    if (showRewarded) showRewarded();
}

void UIManager::AltInterstitial() { Interstitial(); }

void UIManager::Open(engine::Behaviour& from, engine::Node& target, float wait)
{
    from.StartCoroutine(SwitchAfter(wait, &from.node(), &target));
}

void UIManager::Overlay(engine::Behaviour& from, engine::Node& target)
{
    from.StartCoroutine(SwitchAfter(animDuration, nullptr, &target));
}

void UIManager::Close(engine::Behaviour& from, engine::Node& panel)
{
    from.StartCoroutine(SwitchAfter(animDuration, &panel, nullptr));
}

void UIManager::OpenNow(engine::Node& from, engine::Node& target)
{
    from.Hide();
    target.Show();
}
