#pragma once

#include <functional>

#include "platform/engine/behaviour.h"

// The screen registry: every screen reaches the others through UIManager::Instance.
// The scene sets the screen references; they never change.
class UIManager : public engine::Behaviour {
public:
    static UIManager* Instance;
    // Delay of every animated screen switch, in seconds.
    static float animDuration;

    engine::Node* LoadingScreen = nullptr;
    engine::Node* MainScreen = nullptr;
    engine::Node* LevelScreen = nullptr;
    engine::Node* SubLevelScreen = nullptr;
    engine::Node* StoreScreen = nullptr;
    engine::Node* ScratchScreen = nullptr;
    engine::Node* ChestScreen = nullptr;
    engine::Node* AchiveScreen = nullptr;
    engine::Node* SettingScreen = nullptr;
    engine::Node* CreditsScreen = nullptr;
    engine::Node* PlayArea = nullptr;
    engine::Node* CompleteScreeen = nullptr;
    engine::Node* EnergyScreeen = nullptr;
    engine::Node* RedeemScreen = nullptr;
    engine::Node* characterAnim = nullptr;
    // What asks the ad services for an advertisement; they sit above the registry, so the
    // scene connects these. Unset, the asks do nothing.
    std::function<void()> showInterstitial;
    std::function<void()> showRewarded;

    void Awake() override;

    void Interstitial();
    void Rewarded();
    // Same as Interstitial; there for a button binding.
    void AltInterstitial();
};
