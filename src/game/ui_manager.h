#pragma once

#include <functional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"

// The screen registry: every screen reaches the others through UIManager::Instance, and asks
// it for every move: where to go, and whether to wait first. The scene sets the screen
// references and the advertisement hooks; the screens never change.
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

    // What Interstitial() and Rewarded() ask for; the scene points them at the ad services.
    std::function<void()> showInterstitial;
    std::function<void()> showRewarded;

    void Awake() override;

    void Interstitial();
    void Rewarded();
    // Same as Interstitial; there for a button binding.
    void AltInterstitial();

    // Animated moves wait, then switch. The wait is read at the call and runs on `from`, the
    // screen whose control asked, so hiding that screen before it is over cancels the move.

    // Hides from's screen, then shows target.
    void Open(engine::Behaviour& from, engine::Node& target, float wait = animDuration);
    // Shows target over from's screen, which stays shown.
    void Overlay(engine::Behaviour& from, engine::Node& target);
    // Hides a panel: from's own screen, or a pop-up inside it.
    void Close(engine::Behaviour& from, engine::Node& panel);
    void Close(engine::Behaviour& from) { Close(from, from.node()); }
    // The same switch as Open, at once.
    void OpenNow(engine::Node& from, engine::Node& target);

    // Escape presses `control` while `panel` (a screen or a pop-up) is the topmost shown panel
    // that has one.
    void SetBack(engine::Node& panel, engine::Node& control);
    // Escape: presses the back control as a player would, so nothing happens while it is
    // covered or disabled, or when no shown panel has one.
    void Back();

private:
    struct BackWay {
        engine::Node* panel;
        engine::Node* control;
    };
    std::vector<BackWay> backWays_;
};
