#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/device.h"
#include "platform/services/file_system.h"

namespace sdl {

// Device facts on a desktop computer.
class DesktopDevice : public services::Device {
public:
    // Pixels cut off each edge of the display by the safe area.
    struct Insets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    struct Options {
        // Forces "no network", for trying the game's offline paths.
        bool offline = false;
        // The addresses the game talks to; when all are on this machine, no network is needed.
        std::vector<std::string> serverUrls;
        Insets safeAreaInsets;
        services::DisplaySize display{540, 960};
    };

    static constexpr const char* kIdFileName = "device-id";

    DesktopDevice(services::FileSystem& files, Options options);

    // Read from "device-id" in the data folder; made and written there on first use.
    std::string UniqueIdentifier() override;
    bool IsNetworkReachable() override;
    engine::Rect SafeArea() const override;
    services::DisplaySize Display() const override;
    // The region part of the locale (LC_ALL, else LANG), e.g. "IN" for "en_IN.UTF-8".
    std::string Region() const override;

    // The window reports its current size here, so the safe area follows resizes.
    void SetDisplaySource(std::function<services::DisplaySize()> source) { displaySource_ = std::move(source); }

private:
    bool ServersAreLocal() const;

    services::FileSystem& files_;
    Options options_;
    std::string identifier_;
    std::function<services::DisplaySize()> displaySource_;
};

}  // namespace sdl
