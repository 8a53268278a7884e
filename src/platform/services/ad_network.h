#pragma once

#include <functional>
#include <memory>
#include <string>

namespace services {

// The three kinds the primary network serves. A banner is the network's standard banner,
// 50 units high, shown at the bottom edge of the screen.
enum class AdKind { Banner, Interstitial, RewardedVideo };

// What an advertisement reports, always on the game thread. Empty handlers are skipped.
struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> impression;  // once, when a shown advertisement is on screen
    std::function<void()> clicked;
    std::function<void()> closed;             // full-screen kinds: the player dismissed it
    std::function<void()> activityDestroyed;  // full-screen kinds: its screen went away
};

// One advertisement of the network. Dropping it disposes of it: its callbacks stop.
class Ad {
public:
    virtual ~Ad() = default;
    virtual void Load() = 0;
    // Ignored unless the advertisement has loaded.
    virtual void Show() = 0;
    virtual bool IsLoaded() const = 0;
};

// The primary advertising network: banners, interstitials and rewarded videos.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void Initialize() = 0;
    // Lets this device receive test advertisements.
    virtual void AddTestDevice(const std::string& deviceId) = 0;
    virtual std::unique_ptr<Ad> Create(AdKind kind, const std::string& placementId, AdCallbacks callbacks) = 0;
    // False for a stand-in with nothing behind it: no advertisement can ever come from it.
    virtual bool IsPresent() const { return true; }
};

}  // namespace services
