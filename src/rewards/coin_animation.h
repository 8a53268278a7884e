#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/node.h"

// Coins flying from a reward to the coin counter, one copy of the coin icon per coin won,
// launched ten a second. The balance is changed by the caller; this only shows it.
class CoinAnimation : public engine::Behaviour {
public:
    static constexpr float FlightSeconds = 0.4f;
    static constexpr float LaunchSeconds = 0.1f;

    // The icon template, a hidden child of this node anchored at its top-left corner.
    const engine::Node* coin = nullptr;
    // Where the coins fly to.
    const engine::Node* endObject = nullptr;
    int counter = 0;
    int endCounter = 10;

    // A value of 0 or less still launches one coin.
    void StartCoinAnimation(int value);
    engine::Routine AnimationStart();

private:
    // The centre of endObject in the coordinates the copies move in.
    engine::Vec2 Target() const;
};
