#pragma once

#include "platform/engine/behaviour.h"

// Watches network reachability once a second for the whole run and shows the no-connection
// indicator while there is none.
class InternetCheck : public engine::Behaviour {
public:
    // The last answer of the check; false until the first check.
    static bool isInternet;

    // The no-connection indicator (may be absent).
    engine::Node* internetImg = nullptr;
    float waitTime = 1;
    float timer = 0;

    void Awake() override;
    void Update() override;

private:
    // Moves the indicator to the top of the scene; the loading screen that holds it is hidden
    // after the hand-over.
    static engine::Node* LiftAboveScreens(engine::Node* indicator);
};
