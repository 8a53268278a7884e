/*
 * Keeps the shared records behind the advertisements handed out. Create lists one slot and gives
 * the holder a SlotAd on that same slot; Load and Show move its state and then pass it to the
 * network's hooks. Dropping the SlotAd only marks the slot disposed, so reports stop at once while
 * the record stays listed until a later Create or Clear.
 */
#include "platform/services/ad_slots.h"

#include <algorithm>

namespace services {
namespace {

class SlotAd : public Ad {
public:
    SlotAd(std::shared_ptr<AdSlot> slot, AdSlots::Hook onLoad, AdSlots::Hook onShow)
        : slot_(std::move(slot)), onLoad_(std::move(onLoad)), onShow_(std::move(onShow))
    {
    }
    ~SlotAd() override { slot_->disposed = true; }

    void Load() override
    {
        // Set before the hook runs, so a hook that marks the slot Loaded straight away is not
        // overwritten.
        slot_->state = AdState::Loading;
        onLoad_(slot_);
    }
    void Show() override
    {
        // Also stops a second Show, as the first leaves the state at Shown.
        if (slot_->state != AdState::Loaded) return;
        slot_->state = AdState::Shown;
        onShow_(slot_);
    }
    bool IsLoaded() const override { return slot_->state == AdState::Loaded; }

private:
    std::shared_ptr<AdSlot> slot_;
    AdSlots::Hook onLoad_;
    AdSlots::Hook onShow_;
};

}  // namespace

void AdSlot::Report(const std::shared_ptr<AdSlot>& slot, std::function<void()> AdCallbacks::*handler)
{
    if (!slot || slot->disposed) return;
    auto call = slot->callbacks.*handler;  // a copy: the handler may drop the advertisement
    if (call) call();
}

void AdSlot::ReportFailure(const std::shared_ptr<AdSlot>& slot, const std::string& error)
{
    if (!slot || slot->disposed) return;
    auto call = slot->callbacks.failedToLoad;
    if (call) call(error);
}

std::unique_ptr<Ad> AdSlots::Create(AdKind kind, const std::string& placementId, AdCallbacks callbacks, Hook onLoad,
                                    Hook onShow)
{
    // Dropped slots are swept here, which keeps the list from growing with every advertisement
    // made.
    std::erase_if(slots_, [](const auto& slot) { return slot->disposed; });
    auto slot = std::make_shared<AdSlot>();
    slot->kind = kind;
    slot->placementId = placementId;
    slot->callbacks = std::move(callbacks);
    slots_.push_back(slot);
    return std::make_unique<SlotAd>(std::move(slot), std::move(onLoad), std::move(onShow));
}

std::shared_ptr<AdSlot> AdSlots::Newest(AdKind kind, AdState state) const
{
    // Create appends, so the first match from the back is the newest.
    auto found = std::find_if(slots_.rbegin(), slots_.rend(), [&](const auto& slot) {
        return !slot->disposed && slot->kind == kind && slot->state == state;
    });
    return found == slots_.rend() ? nullptr : *found;
}

int AdSlots::Count(AdKind kind) const
{
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [&](const auto& slot) { return !slot->disposed && slot->kind == kind; }));
}

void AdSlots::Clear()
{
    // Holders may still own these slots through their SlotAd; the mark, not the removal, silences
    // them.
    for (auto& slot : slots_) slot->disposed = true;
    slots_.clear();
}

}  // namespace services
