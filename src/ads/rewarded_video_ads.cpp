/*
 * Registers as a listener before initialising the network, so news sent during Initialize can
 * reach it, and leaves at teardown. Without a network both methods do nothing.
 */
#include "ads/rewarded_video_ads.h"

#include "game/game_config.h"
#include "platform/engine/scene.h"

void RewardedVideoAds::Start()
{
    if (!network) return;
    gameId = GameConfig::Current().rewardedVideoGameId;
    network->AddListener(this);
    engine::Scene::Current().AddTeardown([this] { network->RemoveListener(this); });
    network->Initialize(gameId, true);
}

void RewardedVideoAds::ShowRewardedVideo()
{
    if (network) network->Show(myPlacementId);
}
