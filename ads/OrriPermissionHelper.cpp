/*
 * Decides on start whether to ask for data-use consent, and carries the answer to the ad SDKs.
 * popupCheck either opens the popup or, when an answer is already stored, goes straight to the
 * follow-up steps. Accept stores the answer and joins the same path in afterAcceptance, which
 * closes the popup, passes consent on and, half a second later, tries the ad SDK's own dialog and
 * brings the banner back. The static isPermissionPopupShowing links this to the ad manager, which
 * keeps newly loaded banners hidden while it is true.
 */
#include "ads/OrriPermissionHelper.h"

#include "ads/OrriAdHelper.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/UrlOpener.h"
#include "launch/LaunchSettings.h"
#include "platform/Platform.h"
#include "services/FtueEvents.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace ads {

using engine::Log;
using platform::Platform;
using services::AnalyticsEvents;
using services::OrriEventLog;
using state::GameConstants;
using state::Prefs;

namespace {
// popupCheck tests only whether this key exists; the stored value is read separately.
const std::string kAskKey = "askLocationPermission";
const bool registered = [] {
    engine::StaticReset::add([] { OrriPermissionHelper::isPermissionPopupShowing = false; });
    return true;
}();
}  // namespace

void OrriPermissionHelper::start() {
    (void)registered;
    // Works as a one-shot: the flag is cleared below, so later visits skip the check until
    // something raises it again.
    if (!GameConstants::isShowingLocationPermission) return;
    popupCheck();
    GameConstants::isShowingLocationPermission = false;
}

void OrriPermissionHelper::popupCheck() {
    const bool granted = Platform::permissions().isGranted(locationPermission);
    if (Prefs::hasKey(kAskKey)) {
        // An earlier acceptance without the location permission runs the whole acceptance path
        // again, consent included. Otherwise only an undecided ad consent is followed up, and the
        // popup stays closed in both cases.
        if (!granted && GameConstants::askLocationPermission()) {
            afterAcceptance();
        } else if (Platform::ads().consentStatus() == platform::AdSdk::ConsentStatus::Unknown) {
            adConsentDialogStep();
        }
        return;
    }
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::GDPR_POPUP, "shown", "shown");
    setPopupActive(true);
    PermissionPopupDisplayOn = true;
    // Also read by the ad manager's bannerLoaded callback, so a banner that finishes loading under
    // the popup does not cover it.
    isPermissionPopupShowing = true;
    // A banner already on screen steps aside while the popup asks.
    OrriAdHelper::showBannerOfDevice(false);
}

void OrriPermissionHelper::Accept() {
    // The answer is stored before anything else.
    GameConstants::askLocationPermission.set(true);
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::GDPR_POPUP, "action", "gdpr_popup_accept");
    services::FtueEvents::sendOnce(ftueAdPermission);
    PermissionPopupDisplayOn = false;
    afterAcceptance();
}

// Also reached from popupCheck with no popup open, so each step must bear running in a later
// session: hiding, clearing the flag and giving consent again just repeat the same values.
void OrriPermissionHelper::afterAcceptance() {
    setPopupActive(false);
    isPermissionPopupShowing = false;
    Platform::mediation().setConsent(true);
    // The lambda needs no this, since both calls are static.
    invoke(
        [] {
            adConsentDialogStep();
            OrriAdHelper::showBannerOfDevice(true);
        },
        0.5f, true);
    Prefs::setInt(permissionDialogShownKey, 1);
}

void OrriPermissionHelper::adConsentDialogStep() {
    auto& sdk = Platform::ads();
    // All three must hold: SDK ready, no decision yet, and consent known to apply. Otherwise this
    // quietly does nothing, so callers need no checks of their own.
    if (sdk.isInitialised() && sdk.consentStatus() == platform::AdSdk::ConsentStatus::Unknown &&
        sdk.consentApplies() == platform::AdSdk::ConsentApplies::Yes)
        sdk.showConsentDialog();
}

void OrriPermissionHelper::OnTermsOfService() {
    // Offline, neither the event is logged nor the page opened; OnPrivacyPolicy keeps the same
    // rule.
    if (!GameConstants::isNetConnected()) return;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::GDPR_POPUP, "action", "gdpr_popup_tos");
    engine::UrlOpener::open(launch::LaunchSettings::termsOfServiceUrl());
}

void OrriPermissionHelper::OnPrivacyPolicy() {
    if (!GameConstants::isNetConnected()) return;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::GDPR_POPUP, "action", "gdpr_popup_pp");
    engine::UrlOpener::open(launch::LaunchSettings::privacyPolicyUrl());
}

void OrriPermissionHelper::ShowNativePermissionPopup() {
    // The answer is only logged; popupCheck asks the platform afresh instead of relying on it.
    Platform::permissions().request(locationPermission, [](bool granted) {
        Log::info(std::string("consent: coarse location ") + (granted ? "granted" : "refused"));
    });
}

void OrriPermissionHelper::HideBannerbeforePermissions() { OrriAdHelper::showBannerOfDevice(false); }
void OrriPermissionHelper::ShowBannerafterPermissions() { OrriAdHelper::showBannerOfDevice(true); }

void OrriPermissionHelper::setPopupActive(bool active) {
    // Tells of an unset scene field; the caller carries on with its other steps.
    if (!permissionPopup) {
        Log::error("consent: the story list has no permission popup");
        return;
    }
    permissionPopup->setActive(active);
}

void OrriPermissionHelper::describe(engine::TypeBuilder<OrriPermissionHelper>& t) {
    t.name("OrriPermissionHelper")
        .field("permissionPopup", &OrriPermissionHelper::permissionPopup)
        .field("PermissionPopupDisplayOn", &OrriPermissionHelper::PermissionPopupDisplayOn)
        .op("Accept", &OrriPermissionHelper::Accept)
        .op("OnTermsOfService", &OrriPermissionHelper::OnTermsOfService)
        .op("OnPrivacyPolicy", &OrriPermissionHelper::OnPrivacyPolicy)
        .op("ShowNativePermissionPopup", &OrriPermissionHelper::ShowNativePermissionPopup)
        .op("HideBannerbeforePermissions", &OrriPermissionHelper::HideBannerbeforePermissions)
        .op("ShowBannerafterPermissions", &OrriPermissionHelper::ShowBannerafterPermissions);
    // A lambda, so the flag is read at each call.
    t.op("isPermissionPopupShowing", [] { return isPermissionPopupShowing; });
}

static const engine::TypeRegistrar<OrriPermissionHelper> registrar;

}  // namespace ads
