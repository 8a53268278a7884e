/*
 * Serves two ad interfaces from one banner node and one full-screen panel. Ads made through Create
 * load in the FinishLoading coroutine and appear through ShowSlot, which reports back to the
 * slot's callbacks. Videos requested through Show skip the slots and report to the registered
 * listeners instead. Both paths share the panel, so a video is not ready while an interstitial is
 * open.
 */
#include "ads/house_ad_network.h"

#include <algorithm>

#include "ads/house_ad_panel.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"

using services::AdKind;
using services::AdSlot;
using services::AdState;

void HouseAdNetwork::Awake()
{
    engine::Scene::Current().AddTeardown([this] {
        slots_.Clear();
        listeners_.clear();
    });
}

std::unique_ptr<services::Ad> HouseAdNetwork::Create(AdKind kind, const std::string& placementId,
                                                     services::AdCallbacks callbacks)
{
    return slots_.Create(
        kind, placementId, std::move(callbacks), [this](const auto& slot) { StartCoroutine(FinishLoading(slot)); },
        [this](const auto& slot) { ShowSlot(slot); });
}

// Takes the shared pointer by value, so the coroutine keeps the slot alive across the wait.
engine::Routine HouseAdNetwork::FinishLoading(std::shared_ptr<AdSlot> slot)
{
    co_await engine::WaitForSeconds{kLoadSeconds};
    // The slot may have been disposed or changed state during the wait, so it is checked again
    // before anything is reported.
    if (slot->disposed || slot->state != AdState::Loading) co_return;
    if (!CanServe(slot->kind)) {
        // Leaves Loading before reporting, so the callback does not find the slot still marked as
        // loading.
        slot->state = AdState::Created;
        AdSlot::ReportFailure(slot, "the scene has no house advertisement to show");
        co_return;
    }
    slot->state = AdState::Loaded;
    AdSlot::Report(slot, &services::AdCallbacks::loaded);
}

bool HouseAdNetwork::CanServe(AdKind kind) const
{
    return kind == AdKind::Banner ? banner != nullptr : panel != nullptr;
}

void HouseAdNetwork::ShowSlot(const std::shared_ptr<AdSlot>& slot)
{
    if (slot->kind == AdKind::Banner) {
        // Used without a null check: FinishLoading marks a banner slot Loaded only when CanServe
        // has found the node.
        banner->Show();
        AdSlot::Report(slot, &services::AdCallbacks::impression);
        return;
    }
    bool rewarded = slot->kind == AdKind::RewardedVideo;
    bool shown =
        panel->Present(rewarded ? "Rewarded video" : "Advertisement", rewarded ? kVideoSeconds : kInterstitialSeconds,
                       [slot] { AdSlot::Report(slot, &services::AdCallbacks::closed); });
    // A panel that is busy or has no cards refuses, and then no impression is reported.
    if (shown) AdSlot::Report(slot, &services::AdCallbacks::impression);
}

void HouseAdNetwork::Initialize(const std::string&, bool) { videoStarted_ = true; }

void HouseAdNetwork::RemoveListener(services::VideoAdListener* listener) { std::erase(listeners_, listener); }

// False until Initialize has run, whatever the state of the panel.
bool HouseAdNetwork::IsReady(const std::string&) const { return videoStarted_ && panel && !panel->IsBusy(); }

void HouseAdNetwork::Show(const std::string& placementId)
{
    if (!IsReady(placementId)) {
        Tell([&](services::VideoAdListener& listener) { listener.OnAdsDidError(placementId + " is not ready"); });
        return;
    }
    // The placement is captured by copy because the callback runs on the close click, after Show
    // has returned. Listeners therefore hear the start before the finish.
    panel->Present("Video", kVideoSeconds, [this, placementId] {
        Tell([&](services::VideoAdListener& listener) {
            listener.OnAdsDidFinish(placementId, services::ShowResult::Finished);
        });
    });
    Tell([&](services::VideoAdListener& listener) { listener.OnAdsDidStart(placementId); });
}

template <class Report>
void HouseAdNetwork::Tell(Report report) const
{
    auto listeners = listeners_;  // a listener may leave while it hears the news
    for (auto* listener : listeners) report(*listener);
}
