#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_slots.h"
#include "platform/services/video_ad_network.h"

class HouseAdPanel;

// The scene's own stand-in for both advertising networks where the platform has none: every
// advertisement loads after a moment and is one of the game's promotions, a strip along the
// bottom for the banner and the full-screen panel for the rest.
class HouseAdNetwork : public engine::Behaviour, public services::AdNetwork, public services::VideoAdNetwork {
public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr int kInterstitialSeconds = 3;
    static constexpr int kVideoSeconds = 5;

    // Set by the scene.
    engine::Node* banner = nullptr;
    HouseAdPanel* panel = nullptr;

    void Awake() override;

    // The primary network.
    void Initialize() override {}
    void AddTestDevice(const std::string&) override {}
    std::unique_ptr<services::Ad> Create(services::AdKind kind, const std::string& placementId,
                                         services::AdCallbacks callbacks) override;

    // The video network: every placement is ready while the panel is free.
    void Initialize(const std::string& gameId, bool testMode) override;
    void AddListener(services::VideoAdListener* listener) override { listeners_.push_back(listener); }
    void RemoveListener(services::VideoAdListener* listener) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    // Without the panel (house advertisements turned off) there is nothing to show.
    bool IsPresent() const override { return panel != nullptr; }

private:
    engine::Routine FinishLoading(std::shared_ptr<services::AdSlot> slot);
    void ShowSlot(const std::shared_ptr<services::AdSlot>& slot);
    bool CanServe(services::AdKind kind) const;
    template <class Report>
    void Tell(Report report) const;

    services::AdSlots slots_;
    std::vector<services::VideoAdListener*> listeners_;
    bool videoStarted_ = false;
};
