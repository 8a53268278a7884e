#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"

// The out-of-lives overlay: five lives for twenty coins, or two for a rewarded advertisement,
// after which the advertisement offer waits out a cool-down shown as "m : s".
class EnergyScreen : public engine::Behaviour {
public:
    static constexpr int CoinPrice = 20;
    static constexpr int CoinLives = 5;
    static constexpr int AdLives = 2;

    // The countdown under the advertisement offer; its first child carries the label.
    engine::Node* timer = nullptr;
    // The heading and the line under it: what the player has now.
    ui::Text* titleText = nullptr;
    ui::Text* infoText = nullptr;

    void Update() override;
    void OnHidden() override;

    void OnClick_Coin();
    void OnClick_Ads();

private:
    void TakeAdReward();
    void ShowLives();
    int seconds = 0;
};
