#include "ads/reward_ad_slot.h"

engine::Action<> RewardAdSlot::ShowRewardAds;

RewardAdSlot::RewardAdSlot()
{
    ShowRewardAds.Subscribe([this] { ShowRewardVideoAds(); });
}

void RewardAdSlot::Clear() { ShowRewardAds.Clear(); }
