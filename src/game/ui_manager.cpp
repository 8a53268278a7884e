#include "game/ui_manager.h"

#include "platform/engine/scene.h"

UIManager* UIManager::Instance = nullptr;
float UIManager::animDuration = 0.5f;

void UIManager::Awake()
{
    if (Instance) return;
    Instance = this;
    engine::Scene::Current().AddTeardown([] {
        Instance = nullptr;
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
