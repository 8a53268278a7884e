/*
 * Carries out screen moves and the Escape press. An animated move starts SwitchAfter on the asking
 * behaviour; it waits, hides one node, then shows the other, and a null node skips that half. Back
 * chooses among the pairs given to SetBack by draw order.
 */
#include "game/ui_manager.h"

#include <algorithm>

#include "platform/engine/scene.h"
#include "platform/ui/event_system.h"

UIManager* UIManager::Instance = nullptr;
float UIManager::animDuration = 0.5f;

namespace {

engine::Routine SwitchAfter(float wait, engine::Node* hide, engine::Node* show)
{
    co_await engine::WaitForSeconds{wait};
    if (hide) hide->Hide();
    if (show) show->Show();
}

// Sibling indexes from the root down: a node is drawn above every node whose path sorts
// before its own, its ancestors included.
std::vector<int> DrawPath(const engine::Node& node)
{
    // The climb collects the deepest index first, hence the reverse; the root has no parent and
    // adds none.
    std::vector<int> path;
    for (const engine::Node* at = &node; at->Parent(); at = at->Parent()) path.push_back(at->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void UIManager::Awake()
{
    if (Instance) return;
    Instance = this;
    engine::Scene::Current().AddTeardown([] {
        Instance = nullptr;
        // Static, so a delay changed in one scene would otherwise carry into the next.
        animDuration = 0.5f;
    });
}

void UIManager::Interstitial()
{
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

// The pairs are raw pointers and stay listed, so both nodes must outlive the last call to Back.
void UIManager::SetBack(engine::Node& panel, engine::Node& control) { backWays_.push_back({&panel, &control}); }

void UIManager::Back()
{
    const BackWay* top = nullptr;
    for (const BackWay& way : backWays_) {
        // A shown control lies in a shown panel.
        if (!way.control->IsShown()) continue;
        // Vectors compare element by element: {1, 0}, a pop-up inside {1}, beats {1}, and {2}
        // beats both. On equal paths the earlier registration stays.
        if (!top || DrawPath(*way.panel) > DrawPath(*top->panel)) top = &way;
    }
    if (top) ui::EventSystem::TapButton(engine::Scene::Current(), *top->control);
}
