#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/services/ad_slot.h"

namespace services {

// The advertisements a network has handed out. The holder gets an Ad whose Load and Show run
// the network's hooks; dropping it disposes of the slot.
class AdSlots {
public:
    using Hook = std::function<void(const std::shared_ptr<AdSlot>&)>;

    std::unique_ptr<Ad> Create(AdKind kind, const std::string& placementId, AdCallbacks callbacks, Hook onLoad,
                               Hook onShow);
    // The newest live slot of the kind in the state, or nullptr.
    std::shared_ptr<AdSlot> Newest(AdKind kind, AdState state) const;
    // Live slots of the kind.
    int Count(AdKind kind) const;
    // Forgets every slot; none reports again.
    void Clear();

private:
    std::vector<std::shared_ptr<AdSlot>> slots_;
};

}  // namespace services
