/*
 * Plays an ad network under a test's control: Create logs the placement and makes the ad through
 * slots_, whose hooks log loads and shows by kind. The test then calls FinishLoading, Click and
 * the like, which pick the newest ad of that kind in the needed state, report to its callbacks,
 * and return false if there is none.
 */
#include "platform/headless/scripted_ad_network.h"

#include <algorithm>

namespace headless {

using services::AdKind;
using services::AdSlot;
using services::AdState;

std::unique_ptr<services::Ad> ScriptedAdNetwork::Create(AdKind kind, const std::string& placementId,
                                                        services::AdCallbacks callbacks)
{
    placements.push_back(placementId);
    // The hooks capture this, so the network must outlive ads that can still load or show.
    return slots_.Create(
        kind, placementId, std::move(callbacks), [this](const auto& slot) { loads.push_back(slot->kind); },
        [this](const auto& slot) { shown.push_back(slot->kind); });
}

int ScriptedAdNetwork::LoadsOf(AdKind kind) const
{
    return static_cast<int>(std::count(loads.begin(), loads.end(), kind));
}

int ScriptedAdNetwork::ShowsOf(AdKind kind) const
{
    return static_cast<int>(std::count(shown.begin(), shown.end(), kind));
}

bool ScriptedAdNetwork::FinishLoading(AdKind kind)
{
    auto slot = slots_.Newest(kind, AdState::Loading);
    if (!slot) return false;
    slot->state = AdState::Loaded;
    AdSlot::Report(slot, &services::AdCallbacks::loaded);
    return true;
}

bool ScriptedAdNetwork::FailLoading(AdKind kind, const std::string& error)
{
    auto slot = slots_.Newest(kind, AdState::Loading);
    if (!slot) return false;
    // No longer Loading, so a second call won't report the same failure; set first, so a reload
    // from the handler isn't undone here.
    slot->state = AdState::Created;
    AdSlot::ReportFailure(slot, error);
    return true;
}

bool ScriptedAdNetwork::Display(AdKind kind) { return ReportShown(kind, &services::AdCallbacks::impression); }

bool ScriptedAdNetwork::Click(AdKind kind) { return ReportShown(kind, &services::AdCallbacks::clicked); }

bool ScriptedAdNetwork::Close(AdKind kind) { return ReportShown(kind, &services::AdCallbacks::closed); }

bool ScriptedAdNetwork::DestroyActivity(AdKind kind)
{
    return ReportShown(kind, &services::AdCallbacks::activityDestroyed);
}

bool ScriptedAdNetwork::ReportShown(AdKind kind, std::function<void()> services::AdCallbacks::*handler)
{
    auto slot = slots_.Newest(kind, AdState::Shown);
    if (!slot) return false;
    // Leaves the state alone, so a click can be followed by a close on the same ad.
    AdSlot::Report(slot, handler);
    return true;
}

}  // namespace headless
