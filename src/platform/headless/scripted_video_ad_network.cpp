/*
 * Keeps a set of ready placements and a list of listeners it does not own, and passes each report
 * to them through Tell(). StartShowing() and Finish() only report; they neither check nor change
 * what is ready or shown.
 */
#include "platform/headless/scripted_video_ad_network.h"

#include <algorithm>

namespace headless {

void ScriptedVideoAdNetwork::RemoveListener(services::VideoAdListener* listener) { std::erase(listeners_, listener); }

void ScriptedVideoAdNetwork::Show(const std::string& placementId)
{
    shown.push_back(placementId);
    ready_.erase(placementId);
}

void ScriptedVideoAdNetwork::MakeReady(const std::string& placementId)
{
    // Marked before the news goes out, so a listener that asks IsReady() in its callback gets
    // true.
    ready_.insert(placementId);
    Tell([&](services::VideoAdListener& listener) { listener.OnAdsReady(placementId); });
}

void ScriptedVideoAdNetwork::ReportError(const std::string& message)
{
    Tell([&](services::VideoAdListener& listener) { listener.OnAdsDidError(message); });
}

void ScriptedVideoAdNetwork::StartShowing(const std::string& placementId)
{
    Tell([&](services::VideoAdListener& listener) { listener.OnAdsDidStart(placementId); });
}

void ScriptedVideoAdNetwork::Finish(const std::string& placementId, services::ShowResult result)
{
    Tell([&](services::VideoAdListener& listener) { listener.OnAdsDidFinish(placementId, result); });
}

template <class Report>
void ScriptedVideoAdNetwork::Tell(Report report) const
{
    auto listeners = listeners_;  // a listener may leave while it hears the news
    // A listener removed during the round is still called in it, so it must stay alive until the
    // round ends.
    for (auto* listener : listeners) report(*listener);
}

}  // namespace headless
