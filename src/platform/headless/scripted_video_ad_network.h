#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/services/video_ad_network.h"

namespace headless {

// The video ad network as a test plays it: placements are ready only when the test says so,
// a show uses the placement up, and every listener hears what the test reports.
class ScriptedVideoAdNetwork : public services::VideoAdNetwork {
public:
    struct Initialization {
        std::string gameId;
        bool testMode;
    };

    void Initialize(const std::string& gameId, bool testMode) override
    {
        initializations.push_back({gameId, testMode});
    }
    void AddListener(services::VideoAdListener* listener) override { listeners_.push_back(listener); }
    void RemoveListener(services::VideoAdListener* listener) override;
    bool IsReady(const std::string& placementId) const override { return ready_.contains(placementId); }
    void Show(const std::string& placementId) override;

    std::vector<Initialization> initializations;
    std::vector<std::string> shown;  // every show asked for, ready or not
    int Listeners() const { return static_cast<int>(listeners_.size()); }

    void MakeReady(const std::string& placementId);
    void ReportError(const std::string& message);
    void StartShowing(const std::string& placementId);
    void Finish(const std::string& placementId, services::ShowResult result);

private:
    template <class Report>
    void Tell(Report report) const;

    std::set<std::string> ready_;
    std::vector<services::VideoAdListener*> listeners_;
};

}  // namespace headless
