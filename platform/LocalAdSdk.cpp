#include "platform/LocalAdSdk.h"

#include <algorithm>

#include "engine/Log.h"

namespace platform {

void LocalAdSdk::record(const std::string& call) {
    engine::Log::info("ad sdk: " + call);
    calls_.push_back(call);
}

void LocalAdSdk::loadConsentDialog() { record("loadConsentDialog"); }
void LocalAdSdk::showConsentDialog() { record("showConsentDialog"); }

void LocalAdSdk::grantConsent() {
    record("grantConsent");
    changeConsent(ConsentStatus::Granted);
}

void LocalAdSdk::onConsentChanged(std::function<void(ConsentStatus)> callback) {
    record("onConsentChanged");
    listeners_.push_back(std::move(callback));
}

void LocalAdSdk::changeConsent(ConsentStatus next) {
    if (status == next) return;
    status = next;
    for (auto& l : std::vector<std::function<void(ConsentStatus)>>(listeners_)) l(next);
}

void LocalAdSdk::showBanner(const std::string& unitId, bool show) {
    record(std::string(show ? "showBanner " : "hideBanner ") + unitId);
    std::erase(shownBanners_, unitId);
    if (show) shownBanners_.push_back(unitId);
}

bool LocalAdSdk::bannerShown(const std::string& unitId) const {
    return std::find(shownBanners_.begin(), shownBanners_.end(), unitId) != shownBanners_.end();
}

LocalAdSdk::ConsentApplies LocalAdSdk::parseApplies(const std::string& text) {
    if (text == "yes") return ConsentApplies::Yes;
    if (text == "unknown") return ConsentApplies::Unknown;
    return ConsentApplies::No;
}

}  // namespace platform
