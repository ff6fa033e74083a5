#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Subscription.h"

namespace platform {

// The ad SDK: start-up, banner, interstitials and the consent dialog. Its answers arrive on later frames
// through the listeners added with addListener.
class AdSdk {
  public:
    enum class ConsentApplies { Unknown, Yes, No };
    enum class ConsentStatus { Unknown, Granted, Denied };
    // Callbacks of the SDK; any may be left empty.
    struct Listener {
        std::function<void()> initialised;
        std::function<void(const std::string& unit)> bannerLoaded;
        std::function<void(const std::string& unit, const std::string& error)> bannerFailed;
        std::function<void(const std::string& unit)> interstitialLoaded;
        std::function<void(const std::string& unit, const std::string& error)> interstitialFailed;
        std::function<void(const std::string& unit)> interstitialShown;
        std::function<void(const std::string& unit)> interstitialDismissed;
        std::function<void(const std::string& unit)> interstitialExpired;
    };
    virtual ~AdSdk() = default;

    virtual ConsentApplies consentApplies() const = 0;
    virtual ConsentStatus consentStatus() const = 0;
    virtual void loadConsentDialog() = 0;
    virtual void showConsentDialog() = 0;
    virtual void grantConsent() = 0;
    // Later consent changes are reported to this callback.
    virtual void onConsentChanged(std::function<void(ConsentStatus)> callback) = 0;

    // Start-up with one banner unit; the initialised callback follows.
    virtual void initialise(const std::string& bannerUnit) = 0;
    virtual bool isInitialised() const = 0;
    virtual void loadBannerPlugins(const std::vector<std::string>& units) = 0;
    virtual void loadInterstitialPlugins(const std::vector<std::string>& units) = 0;

    // A banner of width x height at the top centre of the screen; loaded or failed follows.
    virtual void requestBanner(const std::string& unitId, int width, int height) = 0;
    virtual void showBanner(const std::string& unitId, bool show) = 0;
    virtual void destroyBanner(const std::string& unitId) = 0;

    // An interstitial: loaded or failed follows the request; shown and dismissed follow show.
    virtual void requestInterstitial(const std::string& unitId, const std::string& keywords,
                                     const std::string& userDataKeywords) = 0;
    virtual void showInterstitial(const std::string& unitId) = 0;

    // A listener stays as long as the subscription.
    virtual engine::Subscription addListener(Listener listener) = 0;
};

// The rewarded-video (mediation) SDK: consent, start-up and rewarded videos by placement. Its answers
// arrive on later frames through the listeners added with addListener.
class MediationSdk {
  public:
    struct Listener {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(bool available)> availabilityChanged;
        std::function<void()> started;
        std::function<void()> ended;
        // The video of this placement was watched to its end.
        std::function<void(const std::string& placement)> rewarded;
        std::function<void(const std::string& error)> showFailed;
    };
    virtual ~MediationSdk() = default;

    virtual void setConsent(bool given) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    // Start-up for rewarded videos only.
    virtual void init(const std::string& applicationKey) = 0;
    virtual void validateIntegration() = 0;
    virtual void setAdaptersDebug(bool on) = 0;
    virtual void onApplicationPause(bool paused) = 0;

    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;

    // A listener stays as long as the subscription.
    virtual engine::Subscription addListener(Listener listener) = 0;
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
