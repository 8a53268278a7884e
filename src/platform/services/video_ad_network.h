#pragma once

#include <string>

namespace services {

enum class ShowResult { Failed, Skipped, Finished };

const char* ShowResultName(ShowResult result);

// Receives the video network's news, on the game thread.
class VideoAdListener {
public:
    virtual ~VideoAdListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// The second advertising network: full-screen videos by placement name. It loads and
// refreshes its placements by itself.
class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual void AddListener(VideoAdListener* listener) = 0;
    // A listener leaves before it is destroyed.
    virtual void RemoveListener(VideoAdListener* listener) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;
    // False for a stand-in with nothing behind it: no video can ever come from it.
    virtual bool IsPresent() const { return true; }
};

}  // namespace services
