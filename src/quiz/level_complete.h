#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

// The level-complete overlay over the play screen: showing it finishes the level (opening the
// next one) and offers two coins per question, claimed once per showing; leaving returns to
// the level list and starts the finished level's lock clock.
class LevelComplete : public engine::Behaviour {
public:
    static constexpr int CoinsPerQuestion = 2;

    // Set by the layout.
    ui::Text* coinText = nullptr;
    ui::Button* clamBtn = nullptr;
    // Carries the CoinAnimation.
    engine::Node* coinAnimation = nullptr;

    void OnShown() override;
    void OnHidden() override;

    void OnClick_Claim();
    void OnClick_Level();

private:
    int coin = 0;
};
