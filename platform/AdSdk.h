#pragma once
#include <functional>
#include <string>

namespace platform {

// The ad SDK: consent and banner operations (interstitials join later).
class AdSdk {
  public:
    enum class ConsentApplies { Unknown, Yes, No };
    enum class ConsentStatus { Unknown, Granted, Denied };
    virtual ~AdSdk() = default;

    virtual ConsentApplies consentApplies() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual void loadConsentDialog() = 0;
    virtual void showConsentDialog() = 0;
    virtual void grantConsent() = 0;
    // Later consent changes are reported to this callback.
    virtual void onConsentChanged(std::function<void(ConsentStatus)> callback) = 0;
    virtual void showBanner(const std::string& unitId, bool show) = 0;
};

// The rewarded-video (mediation) SDK: the consent flag.
class MediationSdk {
  public:
    virtual ~MediationSdk() = default;
    virtual void setConsent(bool given) = 0;
};

// The platform's achievements service: sign-in, unlocking with the service's completion notice, and the
// service's own list of the game's achievements.
class AchievementsService {
  public:
    virtual ~AchievementsService() = default;
    virtual bool isSignedIn() const = 0;
    virtual void startSignIn() = 0;
    // Unlocks the achievement of this identifier for the signed-in player; unlocking it again changes
    // nothing.
    virtual void unlock(const std::string& identifier) = 0;
    virtual bool isUnlocked(const std::string& identifier) const = 0;
    // Shows the service's list of the game's achievements.
    virtual void showAchievements() = 0;
};

// The platform's advertising-identifier service.
class AdvertisingIdService {
  public:
    virtual ~AdvertisingIdService() = default;
    // Calls back with the identifier and the limit-tracking flag.
    virtual void fetch(std::function<void(const std::string& id, bool limitTracking)> done) = 0;
};

}  // namespace platform
