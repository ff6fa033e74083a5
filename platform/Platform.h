#pragma once
#include <memory>

#include "platform/AdSdk.h"
#include "platform/AnalyticsSdk.h"
#include "platform/BillingService.h"
#include "platform/PermissionService.h"
#include "platform/PushSdk.h"

namespace platform {

// The SDKs of the running game. Each slot holds the local implementation unless the app or a test
// installs another.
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
    static PermissionService& permissions();
    static void setPermissions(std::unique_ptr<PermissionService> service);
    static BillingService& billing();
    static void setBilling(std::unique_ptr<BillingService> service);
    // Empties every slot and drops the answers the SDKs still owe and the screens they drew.
    static PushSdk& push();
    static void setPush(std::unique_ptr<PushSdk> sdk);
    static void reset();
};

}  // namespace platform
