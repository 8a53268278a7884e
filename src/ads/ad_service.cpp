#include "ads/ad_service.h"

engine::Action<> AdService::ShowInterstitialAction;
engine::Action<> AdService::ShowRewardedAction;

void AdService::Clear()
{
    ShowInterstitialAction.Clear();
    ShowRewardedAction.Clear();
}
