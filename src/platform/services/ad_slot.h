#pragma once

#include <memory>
#include <string>

#include "platform/services/ad_network.h"

namespace services {

enum class AdState { Created, Loading, Loaded, Shown };

// A network's side of one advertisement. `disposed` is set when its holder drops it; a
// disposed slot reports nothing more.
struct AdSlot {
    AdKind kind = AdKind::Banner;
    std::string placementId;
    AdCallbacks callbacks;
    AdState state = AdState::Created;
    bool disposed = false;

    // Each runs the handler only while the slot is live. The holder may drop the
    // advertisement inside a handler, so the slot is kept alive by the caller's pointer.
    static void Report(const std::shared_ptr<AdSlot>& slot, std::function<void()> AdCallbacks::*handler);
    static void ReportFailure(const std::shared_ptr<AdSlot>& slot, const std::string& error);
};

}  // namespace services
