#pragma once

#include <string>

#include "platform/services/screen_capture.h"

namespace sdl {

class SdlWindow;

// Reads back the last drawn frame of a window and encodes the asked part as PNG.
class SdlScreenCapture : public services::ScreenCapture {
public:
    explicit SdlScreenCapture(SdlWindow& window) : window_(window) {}

    std::string CapturePng(int x, int y, int width, int height) override;

private:
    SdlWindow& window_;
};

}  // namespace sdl
