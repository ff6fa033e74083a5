#pragma once
#include <string>

namespace ads {

// What a rewarded video pays when its SDK reports the reward of a placement: the interstitial timer
// restarts, the watched count grows, the wallet is credited by placement, the screen that asked is
// updated (when it is still open) and the reward is reported.
class RewardedVideos {
  public:
    // The amount a placement pays (0 for the end screen's doubling, which the end screen credits itself,
    // and for an unknown placement).
    static int rewardOf(const std::string& placement);
    static void grant(const std::string& placement);
};

}  // namespace ads
