/*
 * Answers device queries from public fields, read afresh on each call, so a test can change a fact
 * midway.
 */
#pragma once

#include <string>

#include "platform/services/device.h"

namespace headless {

// A device whose facts a test sets.
class HeadlessDevice : public services::Device {
public:
    std::string identifier = "test-device";
    bool reachable = true;
    // Independent of display: both start at 1080 by 1920, so there is no inset until a test
    // shrinks this one.
    engine::Rect safeArea{0, 0, 1080, 1920};
    services::DisplaySize display{1080, 1920};
    std::string region = "US";

    std::string UniqueIdentifier() override { return identifier; }
    bool IsNetworkReachable() override { return reachable; }
    engine::Rect SafeArea() const override { return safeArea; }
    services::DisplaySize Display() const override { return display; }
    std::string Region() const override { return region; }
};

}  // namespace headless
