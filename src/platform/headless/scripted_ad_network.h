#pragma once

#include <string>
#include <vector>

#include "platform/services/ad_network.h"
#include "platform/services/ad_slots.h"

namespace headless {

// The primary ad network as a test plays it: it records what the game asks for and reports
// only what the test tells it to. Each report goes to the newest live advertisement of the
// kind and returns false when none is in the state the report needs.
class ScriptedAdNetwork : public services::AdNetwork {
public:
    void Initialize() override { ++initializations; }
    void AddTestDevice(const std::string& deviceId) override { testDevices.push_back(deviceId); }
    std::unique_ptr<services::Ad> Create(services::AdKind kind, const std::string& placementId,
                                         services::AdCallbacks callbacks) override;

    int initializations = 0;
    std::vector<std::string> testDevices;
    std::vector<std::string> placements;  // of every advertisement created, in order
    std::vector<services::AdKind> loads;  // every load started, in order
    std::vector<services::AdKind> shown;  // every show of a loaded advertisement, in order

    int LoadsOf(services::AdKind kind) const;
    int ShowsOf(services::AdKind kind) const;
    int LiveAds(services::AdKind kind) const { return slots_.Count(kind); }

    // A loading advertisement finishes or fails.
    bool FinishLoading(services::AdKind kind);
    bool FailLoading(services::AdKind kind, const std::string& error);
    // The shown advertisement is on screen, is clicked, is dismissed, or loses its screen.
    bool Display(services::AdKind kind);
    bool Click(services::AdKind kind);
    bool Close(services::AdKind kind);
    bool DestroyActivity(services::AdKind kind);

private:
    bool ReportShown(services::AdKind kind, std::function<void()> services::AdCallbacks::*handler);

    services::AdSlots slots_;
};

}  // namespace headless
