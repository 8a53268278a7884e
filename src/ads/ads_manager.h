#pragma once

#include "platform/engine/behaviour.h"

// Starts the placeholder ad layer with the identifiers from the settings. Its two handlers
// raise the layer's requests, which show nothing and grant nothing.
class AdsManager : public engine::Behaviour {
public:
    void Start() override;

    void OnClick_Interstitial();
    void OnClick_Rewarded();
};
