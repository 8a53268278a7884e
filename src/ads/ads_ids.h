#pragma once

#include <string>

// The placeholder network's identifiers, handed from AdsManager to BannerAdService.
struct AdsIDs {
    std::string Platform;
    std::string AppIds;
    std::string Banner;
    std::string Interstitial;
    std::string RewardedVideo;
};
