#pragma once

#include <string>

#include "platform/services/screen_capture.h"

namespace headless {

// Headless frames are never drawn, so there is never a frame to capture.
class NoScreenCapture : public services::ScreenCapture {
public:
    int requests = 0;
    std::string CapturePng(int, int, int, int) override
    {
        ++requests;
        return {};
    }
};

}  // namespace headless
