#pragma once
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/LocalAchievementsService.h"
#include "platform/LocalAdvertisingIdService.h"
#include "platform/LocalMediationSdk.h"

namespace platform {

// Local ad SDK: answers consent questions from its settings, records every call (tests read calls()),
// and keeps the banner visibility per unit.
class LocalAdSdk : public AdSdk {
  public:
    ConsentApplies applies = ConsentApplies::No;
    ConsentStatus status = ConsentStatus::Unknown;

    ConsentApplies consentApplies() const override { return applies; }
    ConsentStatus consentStatus() const override { return status; }
    void loadConsentDialog() override;
    void showConsentDialog() override;
    void grantConsent() override;
    void onConsentChanged(std::function<void(ConsentStatus)> callback) override;
    void showBanner(const std::string& unitId, bool show) override;

    bool bannerShown(const std::string& unitId) const;
    const std::vector<std::string>& calls() const { return calls_; }
    // Reports a consent change as the SDK would.
    void changeConsent(ConsentStatus next);

    static ConsentApplies parseApplies(const std::string& text);

  private:
    void record(const std::string& call);
    std::vector<std::string> calls_;
    std::vector<std::string> shownBanners_;
    std::vector<std::function<void(ConsentStatus)>> listeners_;
};

}  // namespace platform
