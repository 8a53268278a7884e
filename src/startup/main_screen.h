#pragma once

#include <optional>
#include <string>

#include "platform/engine/behaviour.h"
#include "startup/country.h"

// The title screen: start (on to the category screen) and settings. Each time it is shown it
// asks the geolocation service for the country and sets the player's currency region.
class MainScreen : public engine::Behaviour {
public:
    void OnShown() override;
    void OnHidden() override;

    void OnClick_Start();
    void OnClick_Setting();

    engine::Routine DetectCountry();

    // Nothing when the body is not a JSON object; `country` is empty when it names none.
    static std::optional<Country> ReadCountry(const std::string& body);
};
