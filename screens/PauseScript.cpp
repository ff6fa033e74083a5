/*
 * Carries out the buttons of the pause panel. The handlers that leave the scene first clear the
 * shared pause flag, then report the tap, and load the next scene last. The store is different: it
 * is added on top, so the current scene stays loaded beneath it. The settings panel can be closed
 * by its control or by a broadcast that is heard only while the component is enabled, and both
 * ways end in closeSettings(), which keeps the shared settings flag in step with the panel.
 */
#include "screens/PauseScript.h"

#include "ads/OrriAdHelper.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/OrriBackButtonHelper.h"
#include "services/MiscEventsScript.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"

namespace screens {

// Leaving the story tells the ad manager, which may show an interstitial now.
std::function<void()> PauseScript::leaveGameScene = [] {
    // Cleared before the check, so that the check already runs with no game scene marked as on.
    ads::OrriAdHelper::isGameSceneOn = false;
    ads::OrriAdHelper::CheckForInterstitial();
};

using engine::Log;
using services::AnalyticsEvents;
using services::OrriEventLog;
using state::GameConstants;

namespace {
engine::Engine& eng() { return engine::Engine::current(); }

// For parts the panel must have: a missing one is logged by name and the caller carries on with
// its remaining steps. Optional parts go through setActiveIfPresent(), which skips a null without
// a message.
void setActive(engine::GameObject* object, bool active, const char* what) {
    if (!object) {
        Log::error(std::string("pause panel: the panel has no ") + what);
        return;
    }
    object->setActive(active);
}

void setActiveIfPresent(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void loadSceneLogged(const std::string& scene) {
    if (!eng().sceneExists(scene)) {
        Log::error("pause panel: there is no scene \"" + scene + "\" to load");
        return;
    }
    Log::info("pause panel: loading " + scene);
    eng().loadScene(scene);
}
}  // namespace

void PauseScript::onEnable() {
    auto& messenger = eng().messenger();
    messenger.markPermanent(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY);
    backListener_ =
        messenger.addListener<std::string>(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY,
                                           [this](const std::string& text) { closeSettings(text); });
}

// The listener captures this, so it must not outlive the enabled state; onEnable() subscribes
// again.
void PauseScript::onDisable() { backListener_.reset(); }

void PauseScript::replayChapter() {
    // The flag is a process-wide static that loading a scene does not itself clear, so it is reset
    // here before the load.
    OrriBackButtonHelper::isPauseOn = false;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "replay", "pause_screen");
    GameConstants::level_source = "replay_pause";
    // The save points restart the chapter from its start instead of resuming the saved game.
    state::Prefs::setInt("isRestart", 1);
    loadSceneLogged(GameConstants::getSceneName());
}

// Unlike replayChapter(), this leaves the isRestart preference alone and loads a fixed scene
// rather than the one of the current chapter.
void PauseScript::replayHiddenObject() {
    OrriBackButtonHelper::isPauseOn = false;
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "replay", "pause_screen");
    GameConstants::level_source = "replay_pause";
    loadSceneLogged(hiddenObjectScene);
}

void PauseScript::homeButton() {
    OrriBackButtonHelper::isPauseOn = false;
    // The abandoned level is reported and both hooks run while this scene is still the current
    // one; the load is requested last.
    services::MiscEventsScript::abandonLevel("pause_home");
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "home", "pause_screen");
    if (leaveGameScene)
        leaveGameScene();
    else
        Log::info("pause panel: no ad manager runs; no interstitial is due");
    if (cameraControllerOff) cameraControllerOff();
    loadSceneLogged(storyListScene);
}

void PauseScript::loadStore(const std::string& type) {
    // Only the exact text "coins" selects the coins panel; any other text means moves.
    const bool coins = type == "coins";
    services::MiscEventsScript::outOfCoinsMovesPopupAction(coins ? "coins" : "moves", "buy");
    // Written before the checks below, so the panel choice and purchase source change even when
    // the store is open already.
    state::StoreConstants::showCoinScreen = coins;
    state::StoreConstants::purchaseSource = "out_of_coins_popup";
    // The pending check covers the time between the request and the finished load, when a second
    // tap would otherwise add another store.
    if (eng().isSceneLoaded(storeScene) || eng().isLoadPending(storeScene)) {
        Log::info("pause panel: the store is open already");
        return;
    }
    if (!eng().sceneExists(storeScene)) {
        Log::error("pause panel: the store (scene \"" + storeScene +
                   "\") is not available; the store does not open");
        return;
    }
    Log::info(std::string("pause panel: opening the store on its ") + (coins ? "coins" : "moves") +
              " panel, purchase source out_of_coins_popup");
    eng().loadScene(storeScene, engine::Engine::LoadMode::Additive);
}

void PauseScript::openSettings() {
    setActive(settingsObject, true, "settings panel");
    setActiveIfPresent(confetti, false);
    // The same method serves the end screen, so the active scene decides which source is reported.
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, "settings",
                                    eng().activeSceneName() == endScene ? "end_screen" : "pause_screen");
    setActiveIfPresent(iCloudMsg, false);
    OrriBackButtonHelper::isSettingsOn = true;
}

// Serves both the control and the back broadcast, and the text is ignored in either case. The
// confetti is switched on again whether or not the settings were open.
void PauseScript::closeSettings(const std::string& /*text*/) {
    setActive(settingsObject, false, "settings panel");
    setActiveIfPresent(confetti, true);
    OrriBackButtonHelper::isSettingsOn = false;
}

void PauseScript::hidePanel(const std::string& /*text*/) { setActive(panel, false, "dimming panel"); }

void PauseScript::describe(engine::TypeBuilder<PauseScript>& t) {
    t.name("PauseScript")
        .field("panel", &PauseScript::panel)
        .field("confetti", &PauseScript::confetti)
        .field("settingsObject", &PauseScript::settingsObject)
        .field("iCloudMsg", &PauseScript::iCloudMsg)
        .op("replayChapter", &PauseScript::replayChapter)
        .op("replayHiddenObject", &PauseScript::replayHiddenObject)
        .op("homeButton", &PauseScript::homeButton)
        .op("loadStore", &PauseScript::loadStore)
        .op("openSettings", &PauseScript::openSettings)
        .op("closeSettings", &PauseScript::closeSettings)
        .op("hidePanel", &PauseScript::hidePanel);
}

static const engine::TypeRegistrar<PauseScript> registrar;

}  // namespace screens
