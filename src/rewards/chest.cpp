#include "rewards/chest.h"

#include "platform/engine/scene.h"

bool Chest::isWatchAds = false;

void Chest::Awake()
{
    engine::Scene::Current().AddTeardown([] { isWatchAds = false; });
}
