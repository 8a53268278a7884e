#pragma once

#include <string>

namespace app {

// What scripted play needs of a backend: run one frame, save what it shows.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    // Completes finished transfers, runs one frame of the scene and draws it.
    virtual void Step(double seconds) = 0;
    // Saves the last drawn frame as a PNG; false with the reason in `error`.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // False once the player closed the window.
    virtual bool IsOpen() const { return true; }
};

}  // namespace app
