/*
 * Subscribes the slot to one static channel, which Clear empties.
 */
#include "ads/reward_ad_slot.h"

engine::Action<> RewardAdSlot::ShowRewardAds;

RewardAdSlot::RewardAdSlot()
{
    subscription_ = ShowRewardAds.Connect([this] { ShowRewardVideoAds(); });
}

void RewardAdSlot::Clear() { ShowRewardAds.Clear(); }
