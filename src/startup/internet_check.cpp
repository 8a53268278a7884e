#include "startup/internet_check.h"

#include "platform/engine/game_time.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"

bool InternetCheck::isInternet = false;

engine::Node* InternetCheck::LiftAboveScreens(engine::Node* indicator)
{
    if (!indicator) return nullptr;
    // Built with the loading screen, but the watch runs for the whole game: drawn last, over
    // every screen, it stays in sight once the loading screen is gone.
    engine::Scene& scene = engine::Scene::Current();
    engine::Node& lifted = scene.Instantiate(*indicator, scene.Root());
    indicator->Destroy();
    return &lifted;
}

void InternetCheck::Awake()
{
    if (!internetImg)
        internetImg = LiftAboveScreens(engine::Scene::Current().Root().Find("LoadingScreen/NoConnection"));
    engine::Scene::Current().AddTeardown([] { isInternet = false; });
}

void InternetCheck::Update()
{
    timer += engine::GameTime::DeltaTime();
    if (timer <= waitTime) return;
    isInternet = services::ServiceLocator::Get().device->IsNetworkReachable();
    if (internetImg) internetImg->SetActive(!isInternet);
    // A long frame gives one check, not several.
    timer = 0;
}
