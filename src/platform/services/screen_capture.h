#pragma once

#include <string>

namespace services {

// The last drawn frame as a picture.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // A width x height PNG (24-bit RGB, no alpha) of the frame's pixels starting at (x, y),
    // measured from the frame's bottom-left corner; parts outside the frame are black.
    // Empty when no frame has been drawn yet.
    virtual std::string CapturePng(int x, int y, int width, int height) = 0;
};

}  // namespace services
