#include "startup/internet_check.h"

#include "platform/engine/game_time.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/services/service_locator.h"

bool InternetCheck::isInternet = false;

void InternetCheck::Awake()
{
    if (!internetImg) internetImg = engine::Scene::Current().Root().Find("LoadingScreen/NoConnection");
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
