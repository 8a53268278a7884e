/*
 * Passes each text raised on the static Toast channel to the platform's toast service. One
 * instance subscribes per scene; the teardown empties the channel and resets the flag, so the next
 * scene can subscribe.
 */
#include "game/show_toast.h"

#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"

engine::Action<std::string> ShowToast::Toast;
bool ShowToast::subscribed_ = false;

void ShowToast::Awake()
{
    if (subscribed_) return;
    subscribed_ = true;
    subscription_ = Toast.Connect([this](const std::string& text) { MyShowToastMethod(text); });
    engine::Scene::Current().AddTeardown([] {
        Toast.Clear();
        subscribed_ = false;
    });
}

void ShowToast::MyShowToastMethod(const std::string& print)
{
    toastString = print;
    if (!services::ServiceLocator::IsSet()) return;
    if (services::Toast* toast = services::ServiceLocator::Get().toast) toast->Show(toastString);
}
