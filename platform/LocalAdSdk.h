#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/LocalAchievementsService.h"
#include "platform/LocalAdvertisingIdService.h"
#include "platform/LocalMediationSdk.h"
#include "platform/VideoOverlay.h"

namespace engine {
class GameObject;
}

namespace platform {

// Local ad SDK: answers consent questions from its settings, records every call (tests read calls()),
// keeps the banner visibility per unit, draws a shown and loaded banner as a strip at the top of the
// screen, and plays interstitials as the full-screen trailer overlay. Load answers follow the chosen
// fill: a fill, no fill, or a load error, as the real SDK reports them, on later frames.
class LocalAdSdk : public AdSdk {
  public:
    enum class Fill { Fill, NoFill, Error, Expire };

    ConsentApplies applies = ConsentApplies::No;
    ConsentStatus status = ConsentStatus::Unknown;
    Fill bannerFill = Fill::Fill;
    Fill interstitialFill = Fill::Fill;
    // How the player ends an interstitial (the overlay waits for the close control by default).
    VideoOverlay::Ending interstitialEnding = VideoOverlay::Ending::Player;
    float initialiseSeconds = 0.2f;
    float loadSeconds = 1.0f;

    ~LocalAdSdk() override;

    ConsentApplies consentApplies() const override { return applies; }
    ConsentStatus consentStatus() const override { return status; }
    void loadConsentDialog() override;
    void showConsentDialog() override;
    void grantConsent() override;
    void onConsentChanged(std::function<void(ConsentStatus)> callback) override;

    void initialise(const std::string& bannerUnit) override;
    bool isInitialised() const override { return initialised_; }
    void loadBannerPlugins(const std::vector<std::string>& units) override;
    void loadInterstitialPlugins(const std::vector<std::string>& units) override;
    void requestBanner(const std::string& unitId, int width, int height) override;
    void showBanner(const std::string& unitId, bool show) override;
    void destroyBanner(const std::string& unitId) override;
    void requestInterstitial(const std::string& unitId, const std::string& keywords,
                             const std::string& userDataKeywords) override;
    void showInterstitial(const std::string& unitId) override;
    engine::Subscription addListener(Listener listener) override;

    bool bannerShown(const std::string& unitId) const;
    // A banner is on screen: loaded and shown.
    bool bannerVisible() const;
    bool interstitialReady(const std::string& unitId) const { return readyInterstitials_.count(unitId) > 0; }
    const std::vector<std::string>& calls() const { return calls_; }
    // Reports a consent change as the SDK would.
    void changeConsent(ConsentStatus next);

    static ConsentApplies parseApplies(const std::string& text);
    static inline const std::string bannerObjectName = "SdkBanner";

  private:
    void record(const std::string& call);
    template <class F>
    void notify(F Listener::*member, auto&&... args);
    void drawBanner();

    std::vector<std::string> calls_;
    std::vector<std::string> shownBanners_;
    std::set<std::string> loadedBanners_;
    std::set<std::string> readyInterstitials_;
    std::vector<std::function<void(ConsentStatus)>> listeners_;
    std::map<int, Listener> sdkListeners_;
    int nextListener_ = 0;
    engine::SubscriptionLife life_;
    bool initialised_ = false;
    int requestSerial_ = 0;
};

}  // namespace platform
