#pragma once

#include <string>
#include <string_view>

#include "platform/engine/scene.h"
#include "platform/services/platform_services.h"

namespace headless {

// Plays a scene without a display: advances the clock by the step asked for and presses
// controls by path the way a player would (a hidden, disabled or covered button refuses).
class HeadlessDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessDriver(engine::Scene& scene, services::PlatformServices& services);

    // One frame of the given length: transfers complete, then the scene runs its frame.
    void Step(double seconds = kFrame);
    // Runs frames of `step` until `seconds` of game time have passed.
    void Advance(double seconds, double step = kFrame);

    // Throws std::runtime_error saying why the tap was refused.
    void Tap(std::string_view path);
    // Focuses the input field at the path and types into it.
    void Type(std::string_view path, const std::string& text);

    engine::Node& At(std::string_view path) const;
    bool IsShown(std::string_view path) const;
    std::string TextOf(std::string_view path) const;

private:
    engine::Scene& scene_;
    services::PlatformServices& services_;
};

}  // namespace headless
