#pragma once

#include <string>

#include "platform/engine/geometry.h"

namespace services {

struct DisplaySize {
    int width = 0;
    int height = 0;
    bool operator==(const DisplaySize&) const = default;
};

// Facts about the device the game runs on.
class Device {
public:
    virtual ~Device() = default;

    // Stable across runs: made once and kept.
    virtual std::string UniqueIdentifier() = 0;
    // Whether the network can be reached at all right now (not whether a server answers).
    virtual bool IsNetworkReachable() = 0;
    // The part of the display sure to be visible, in pixels, measured from the display's
    // bottom-left corner (the orientation the safe-area fitting works in).
    virtual engine::Rect SafeArea() const = 0;
    virtual DisplaySize Display() const = 0;
    // The device's region as text, e.g. "IN" or "US".
    virtual std::string Region() const = 0;
};

}  // namespace services
