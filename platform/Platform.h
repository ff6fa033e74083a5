#pragma once
#include <memory>

#include "platform/AdSdk.h"
#include "platform/AnalyticsSdk.h"

namespace platform {

// The SDKs of the running game. Each slot holds the local implementation unless the app or a test
// installs another; reset() empties every slot.
class Platform {
  public:
    static AnalyticsSdk& analytics();
    static void setAnalytics(std::unique_ptr<AnalyticsSdk> sdk);
    static AdSdk& ads();
    static void setAds(std::unique_ptr<AdSdk> sdk);
    static MediationSdk& mediation();
    static void setMediation(std::unique_ptr<MediationSdk> sdk);
    static AchievementsService& achievements();
    static void setAchievements(std::unique_ptr<AchievementsService> service);
    static AdvertisingIdService& advertisingId();
    static void setAdvertisingId(std::unique_ptr<AdvertisingIdService> service);
    static void reset();
};

}  // namespace platform
