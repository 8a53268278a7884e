/*
 * Puts an overlay up and takes it down around an ad request. A missing owner or overlay becomes an
 * exception that is caught in the same call, so the caller sees only a log entry.
 */
#include "ads/ad_loading_overlay.h"

#include <stdexcept>
#include <string>

#include "platform/engine/log.h"

namespace {

engine::Node& Require(engine::Behaviour* owner, engine::Node* overlay)
{
    if (!owner) throw std::runtime_error("no ad service is registered");
    if (!overlay) throw std::runtime_error("the ad loading overlay is not set");
    return *overlay;
}

}  // namespace

void AdLoadingOverlay::Running(engine::Behaviour* owner, engine::Node* overlay,
                               const std::function<engine::Routine()>& close)
{
    try {
        // Both pointers are checked before anything is shown, so an overlay never appears without
        // an owner to run the routine that closes it.
        Require(owner, overlay).Show();
        owner->StartCoroutine(close());
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Dummy AdsIsLoadRunning : ") + failure.what());
    }
}

engine::Routine AdLoadingOverlay::Close(std::function<void()> done)
{
    co_await engine::WaitForSeconds{kSeconds};
    done();
}

void AdLoadingOverlay::Done(engine::Behaviour* owner, engine::Node* overlay)
{
    try {
        Require(owner, overlay).Hide();
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("Dummy AdsIsLoadDone : ") + failure.what());
    }
}
