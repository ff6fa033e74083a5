/*
 * Runs the intro screen: start() sends the launch analytics and schedules the timed routines,
 * after which the code reacts to the back key and to the screen's controls. ShowGDPRPopup either
 * moves straight on or opens the privacy popup; closing or accepting that popup records the
 * answer, and all these routes meet in loadLevelSelection. The exit panel is a separate path whose
 * visibility is mirrored in GameConstants::isExitGamePopupActive, so the two must change together.
 * Facts that outlast the process are kept as Prefs keys, often read by their mere presence, while
 * the static launchReported_ tells the first entry of a process from later ones.
 */
#include "launch/IntroScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Dialogs.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "launch/DateMaster.h"
#include "launch/LaunchSettings.h"
#include "platform/Platform.h"
#include "services/FtueEvents.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/AssetBundleConstants.h"
#include "state/GameConstants.h"
#include "state/GameStates.h"
#include "state/Prefs.h"

namespace launch {

using services::AnalyticsEvents;
using services::OrriEventLog;
using state::GameConstants;
using state::Prefs;

namespace {
constexpr const char* kAuthenticationCheckKey = "AuthenticationCheck";
constexpr const char* kAdIdFetchedKey = "AD_IDFetched";
constexpr const char* kSoundStatusKey = "SoundStatus";

// Falls back to 1 so that the INSTALL_DAY and START_GAME events still carry a day count when no
// DateMaster exists.
int daysSinceInstall() {
    if (DateMaster* dates = DateMaster::instance()) return dates->returnDaysInstall();
    engine::Log::warning("intro: no date keeper is running; the install day is reported as 1");
    return 1;
}

// Tolerates an unset scene reference: the gap is logged under the name in what, and the caller
// carries on with its remaining steps.
void setActive(engine::GameObject* object, bool active, const char* what) {
    if (!object) {
        engine::Log::error(std::string("intro: the scene has no ") + what);
        return;
    }
    object->setActive(active);
}
}  // namespace

void IntroScript::start() {
    // The flag is static, so it outlives this component: a second IntroScript in the same process
    // takes the short branch until resetStatics clears the flag.
    if (launchReported_) {
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::INTROSCREEN, "shown", "shown");
    } else {
        launchReported_ = true;
        reportLaunch();
    }
    // The two switches are independent. With both on, the consent dialog is requested after 0.2 s
    // and the automatic start follows after 3 s.
    if (preloadConsent) invoke([this] { preloadConsentDialog(); }, consentPreloadDelay);
    if (autoStartGame) waitAndStartGame();
}

void IntroScript::reportLaunch() {
    auto& eng = engine::Engine::current();
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::APP_OPEN, "version", eng.device().appVersion);
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::APP_OPEN_SESSION, "session_count",
                                    static_cast<int64_t>(GameConstants::sessionCount()));
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::INTROSCREEN, "shown", "shown");

    // Automatic sign-in until a sign-in was attempted once.
    auto& achievements = platform::Platform::achievements();
    // The key is written as soon as the attempt begins, not when it succeeds, so a failed or
    // cancelled sign-in is not started again at the next launch.
    if (!achievements.isSignedIn() && !Prefs::hasKey(kAuthenticationCheckKey)) {
        engine::Log::info("intro: signing in to the achievements service");
        achievements.startSignIn();
        Prefs::setInt(kAuthenticationCheckKey, 1);
    }

    detectVersion();

    // Only the presence of the key counts, not its value. The first launch sends NEW_USERS and
    // stores 350; later launches find the key and send UPDATED_USERS, whether or not the game was
    // updated in between. This check is separate from the markers used by detectVersion.
    if (Prefs::hasKey(newUserVersionKey)) {
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::UPDATED_USERS);
    } else {
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::NEW_USERS);
        Prefs::setInt(newUserVersionKey, newUserVersion);
    }

    const int sessions = GameConstants::sessionCount();
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SESSION_COUNT, "count", static_cast<int64_t>(sessions));
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::GAMEPLAY, "gplay_count",
                                    static_cast<int64_t>(GameConstants::totalGameplays()));
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::INSTALL_DAY, "day_count",
                                    static_cast<int64_t>(daysSinceInstall()));
    OrriEventLog::UserProperty(AnalyticsEvents::UP_SESSION_COUNT, static_cast<int64_t>(sessions));
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN, "tap_to_continue", "tap");

    if (Prefs::getInt(kAdIdFetchedKey, 0) == 0) reportAdvertisingId();
    // Writes the default only where nothing is stored, so a value saved earlier is not
    // overwritten.
    if (!Prefs::hasKey(kSoundStatusKey)) Prefs::setInt(kSoundStatusKey, 1);
}

// Classifies the first launch of this version by the markers that earlier versions left in Prefs.
// With "SD_3.4" stored and "SD_3.5" absent it is an upgrade; with no marker at all it is a new
// install; with "SD_3.5" stored there is nothing to do. A new version therefore has to move the
// old current marker into earlierVersionMarkers, or its players would count as new installs.
void IntroScript::detectVersion() {
    if (Prefs::hasKey(currentVersionMarker)) return;
    bool upgrade = false;
    for (const auto& marker : earlierVersionMarkers)
        if (Prefs::hasKey(marker)) upgrade = true;
    if (upgrade) {
        engine::Log::info("intro: first launch after an upgrade; clearing the cache of downloaded stories");
        state::AssetBundleConstants::clearDownloadedBundles();
    } else {
        engine::Log::info("intro: first launch of a new install");
        // Only a new install writes the install date; an upgrade leaves the stored one alone, so
        // the day count goes on from the original install.
        Prefs::setString(DateMaster::dateStringInstallKey,
                         DateMaster::encodeDate(engine::Engine::current().clock().now()));
    }
    // Written last, after either branch has done its work: if a launch ends before this point, the
    // next one goes through the same steps again.
    Prefs::setInt(currentVersionMarker, 1);
}

void IntroScript::reportAdvertisingId() {
    // The identifier may arrive later; it is reported (and marked as sent) only once it is known.
    platform::Platform::advertisingId().fetch([](const std::string& id, bool /*limitTracking*/) {
        // The answer can arrive after the engine has gone. The callback captures nothing, so it
        // does not depend on this screen still existing either.
        if (!engine::Engine::hasCurrent()) return;
        if (id.empty()) {
            engine::Log::warning("intro: no advertising identifier; it is reported at a later launch");
            return;
        }
        // Checked again because an earlier fetch may have answered in the meantime; the identifier
        // is then not reported twice.
        if (Prefs::getInt(kAdIdFetchedKey, 0) != 0) return;
        OrriEventLog::UserProperty(AnalyticsEvents::UP_ADVERTISING_ID, id);
        Prefs::setInt(kAdIdFetchedKey, 1);
    });
}

void IntroScript::update() {
    if (engine::Engine::current().backPressedThisFrame()) onBackKey();
}

// isExitGamePopupActive is global and would otherwise stay true after the panel it describes is
// gone.
void IntroScript::onDestroy() {
    // The exit confirmation goes away with the screen.
    if (isExitPanelShowing()) GameConstants::isExitGamePopupActive = false;
}

// A missing panel counts as not showing, so callers need no null check of their own.
bool IntroScript::isExitPanelShowing() const { return exitGamePanel && exitGamePanel->activeSelf(); }

// Toggles the exit panel: the first press opens it, the next one closes it just as ExitGameNo
// does.
void IntroScript::onBackKey() {
    // The privacy popup has to be answered through its own controls, so the back key can neither
    // dismiss it nor lay the exit panel over it.
    if (isPolicyPopupShowing) return;
    if (!exitGamePanel) {
        engine::Log::error("intro: the scene has no exit panel; the back key is ignored");
        return;
    }
    if (isExitPanelShowing()) {
        exitGamePanel->setActive(false);
        GameConstants::isExitGamePopupActive = false;
        hideBanner();
    } else {
        exitGamePanel->setActive(true);
        GameConstants::isExitGamePopupActive = true;
        if (!GameConstants::isIAPBought()) hideBanner();
    }
}

// Entry to the consent step. It moves on at once when the popup was already answered; otherwise
// the screen stays until CloseGDPRPopup or AcceptOrriPrivayPolicy is called.
void IntroScript::ShowGDPRPopup() {
    if (GameConstants::ConsentPopupShown()) {
        loadLevelSelection();
        return;
    }
    if (!orriPrivacyPopup) {
        engine::Log::error("intro: the scene has no privacy popup; moving on without asking for consent");
        loadLevelSelection();
        return;
    }
    isPolicyPopupShowing = true;
    orriPrivacyPopup->setActive(true);
    // The close control shows only when the player may decline: consent rules do not apply, or the ad
    // SDK already knows the player's answer. While the SDK does not know yet whether they apply, the
    // player must accept.
    auto& ads = platform::Platform::ads();
    bool canClose = false;
    // For example, Yes with a status of Denied shows the close control, since an answer exists,
    // while Yes with Unknown hides it.
    switch (ads.consentApplies()) {
        case platform::AdSdk::ConsentApplies::Unknown:
            canClose = false;
            break;
        case platform::AdSdk::ConsentApplies::No:
            canClose = true;
            break;
        case platform::AdSdk::ConsentApplies::Yes:
            canClose = ads.consentStatus() != platform::AdSdk::ConsentStatus::Unknown;
            break;
    }
    // Set in both directions, so the control does not keep the state it had in the scene or from
    // an earlier showing.
    setActive(orriPrivacyPopupClose, canClose, "close control on the privacy popup");
}

// Closing counts as a refusal: the mediation layer is told false, and the popup is marked as shown
// so that it does not come back at the next tap.
void IntroScript::CloseGDPRPopup() {
    platform::Platform::mediation().setConsent(false);
    GameConstants::ConsentPopupShown.set(true);
    isPolicyPopupShowing = false;
    if (orriPrivacyPopup) orriPrivacyPopup->setActive(false);
    loadLevelSelection();
}

// Consent goes to two receivers, the mediation layer through setConsent and the ad SDK through
// grantConsent; a change to one does not replace the other.
void IntroScript::AcceptOrriPrivayPolicy() {
    auto& ads = platform::Platform::ads();
    platform::Platform::mediation().setConsent(true);
    GameConstants::ConsentPopupShown.set(true);
    ads.showConsentDialog();
    if (orriPrivacyPopup) orriPrivacyPopup->setActive(false);
    isPolicyPopupShowing = false;
    ads.grantConsent();
    // The listener only logs and captures nothing, so it may run after this screen has been
    // destroyed.
    ads.onConsentChanged([](platform::AdSdk::ConsentStatus status) {
        const char* name = status == platform::AdSdk::ConsentStatus::Granted  ? "granted"
                           : status == platform::AdSdk::ConsentStatus::Denied ? "denied"
                                                                              : "unknown";
        engine::Log::info(std::string("ad sdk: consent changed to ") + name);
    });
    loadLevelSelection();
}

// Common way out of the consent step, also registered as an operation of its own. Called directly,
// it marks the popup as shown too, so a later ShowGDPRPopup goes straight on.
void IntroScript::loadLevelSelection() {
    auto& eng = engine::Engine::current();
    GameConstants::ConsentPopupShown.set(true);
    if (eng.isLoadPending(storySelectionSceneName)) return;  // a second tap in the same frame
    GameConstants::currentGameState = state::GameStates::CHAPTER_SELECT;
    engine::Log::info("intro: moving on to the story selection screen");
    // A missing scene is only logged here; the load is still requested.
    if (!eng.sceneExists(storySelectionSceneName))
        engine::Log::error("intro: the story selection screen \"" + storySelectionSceneName +
                           "\" is not part of this build; its load will fail and the intro screen stays");
    eng.loadScene(storySelectionSceneName);
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::INTERNET, "action",
                                    eng.device().networkReachable ? "on" : "off");
}

void IntroScript::ExitGameYes() {
    engine::Log::info("intro: the player quits the game");
    // The date is saved before the flush, so that anything this step puts into Prefs is written
    // out as well before the quit request.
    if (DateMaster* dates = DateMaster::instance()) dates->saveDate();
    Prefs::flush();
    engine::Engine::current().requestQuit();
}

void IntroScript::ExitGameNo() {
    setActive(exitGamePanel, false, "exit panel");
    GameConstants::isExitGamePopupActive = false;
    hideBanner();
}

void IntroScript::TermsofServiceLink() { openPage("terms-of-service", LaunchSettings::termsOfServiceUrl()); }

void IntroScript::PrivacyPolicyLink() { openPage("privacy-policy", LaunchSettings::privacyPolicyUrl()); }

void IntroScript::openPage(const std::string& what, const std::string& url) {
    // An empty address means the setting was cleared; it is logged, and nothing is handed to the
    // opener.
    if (url.empty()) {
        engine::Log::error("intro: no address is set for the " + what + " page");
        return;
    }
    engine::UrlOpener::open(url);
}

// Takes the story number as text and loads its scene: "7" and "07" both give "Story7Scene".
// Anything that is not one or two digits leaves story at 0 and is refused by the range check.
void IntroScript::loadScene(const std::string& storyNumber) {
    int story = 0;
    // The limit of two characters keeps std::stoi far from overflow, and the digit test keeps it
    // from throwing; "", "-1", "3a" and "123" all fail here.
    bool digits = !storyNumber.empty() && storyNumber.size() <= 2;
    for (char c : storyNumber) digits = digits && c >= '0' && c <= '9';
    if (digits) story = std::stoi(storyNumber);
    if (story < 1 || story > GameConstants::totalNumberOfStories) {
        engine::Log::error("intro: loadScene needs a story number from 1 to " +
                           std::to_string(GameConstants::totalNumberOfStories) + ", got \"" + storyNumber +
                           "\"");
        return;
    }
    engine::Engine::current().loadScene("Story" + std::to_string(story) + "Scene");
}

void IntroScript::waitAndStartGame() {
    invoke([this] { startGame(); }, startGameDelay);
}

// The timed way to the story selection. Unlike loadLevelSelection it neither touches the consent
// flag nor sets currentGameState.
void IntroScript::startGame() {
    auto& eng = engine::Engine::current();
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::START_GAME,
                                    services::AnalyticsParams()
                                        .integer("session_count", GameConstants::sessionCount())
                                        .integer("gplay_count", GameConstants::totalGameplays())
                                        .integer("day_count", daysSinceInstall()));
    services::FtueEvents::sendOnce(AnalyticsEvents::FTUE_INTRO_SCREEN);
    // The player may have tapped during the delay; a load that is already pending is not requested
    // a second time.
    if (!eng.isLoadPending(storySelectionSceneName)) eng.loadScene(storySelectionSceneName);
}

void IntroScript::preloadConsentDialog() { platform::Platform::ads().loadConsentDialog(); }

std::string IntroScript::bannerUnit() {
    return engine::Engine::current().device().isPhone() ? GameConstants::bannerPhoneUnitID()
                                                        : GameConstants::bannerTabletUnitID();
}

// Addresses the banner by the unit of the current device class, so it has to be the same unit that
// was used to show it.
void IntroScript::hideBanner() { platform::Platform::ads().showBanner(bannerUnit(), false); }

// Binds fields and methods to text names. A renamed C++ member keeps working as long as its string
// stays; changing a string breaks whatever refers to the member by that name.
void IntroScript::describe(engine::TypeBuilder<IntroScript>& t) {
    t.name("IntroScript")
        .resetWith(&resetStatics)
        .field("exitGamePanel", &IntroScript::exitGamePanel)
        .field("orriPrivacyPopup", &IntroScript::orriPrivacyPopup)
        .field("orriPrivacyPopupClose", &IntroScript::orriPrivacyPopupClose)
        .field("preloadConsent", &IntroScript::preloadConsent)
        .field("autoStartGame", &IntroScript::autoStartGame)
        .op("ShowGDPRPopup", &IntroScript::ShowGDPRPopup)
        .op("CloseGDPRPopup", &IntroScript::CloseGDPRPopup)
        .op("AcceptOrriPrivayPolicy", &IntroScript::AcceptOrriPrivayPolicy)
        .op("ExitGameYes", &IntroScript::ExitGameYes)
        .op("ExitGameNo", &IntroScript::ExitGameNo)
        .op("TermsofServiceLink", &IntroScript::TermsofServiceLink)
        .op("PrivacyPolicyLink", &IntroScript::PrivacyPolicyLink)
        .op("loadScene", &IntroScript::loadScene)
        .op("loadLevelSelection", &IntroScript::loadLevelSelection)
        .op("waitAndStartGame", &IntroScript::waitAndStartGame);
}

// Exists for the effect of its constructor, which runs during static initialisation.
static const engine::TypeRegistrar<IntroScript> registrar;

}  // namespace launch
