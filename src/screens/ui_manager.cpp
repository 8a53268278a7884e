#include "screens/ui_manager.h"

#include "ads/ad_service.h"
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

void UIManager::Interstitial() { AdService::ShowInterstitialAction.Raise(); }

void UIManager::Rewarded() { AdService::ShowRewardedAction.Raise(); }

void UIManager::AltInterstitial() { AdService::ShowInterstitialAction.Raise(); }
