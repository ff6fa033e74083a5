/*
 * Offers a newer game version and limits how often it asks. The component listens only while
 * enabled; each message makes onGameUpdated() compare the stored versions, show the popup and
 * advance a saved counter. The two button handlers close the popup, and updateNowHandler() also
 * opens the store page built by storePageWithReferrer().
 */
#include "screens/UpdatePopupScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UrlOpener.h"
#include "screens/NavigationSettings.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/OrriEventLog.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"

namespace screens {

using engine::Log;
using services::AnalyticsEvents;
using services::OrriEventLog;
using state::DynamicConstants;
using state::GameConstants;
using state::Prefs;

namespace {
engine::Engine& eng() { return engine::Engine::current(); }
}  // namespace

void UpdatePopupScript::onEnable() {
    auto& messenger = eng().messenger();
    messenger.markPermanent(state::MessengerConstants::GAME_UPDATED);
    listener_ = messenger.addListener<int>(state::MessengerConstants::GAME_UPDATED,
                                           [this](int version) { onGameUpdated(version); });
}

// Ends the subscription made in onEnable(), whose callback holds this object's pointer.
void UpdatePopupScript::onDisable() { listener_.reset(); }

void UpdatePopupScript::onGameUpdated(int /*newestVersion*/) {
    const int installed = DynamicConstants::CurrentGameVersion();
    const int newest = DynamicConstants::UpdatedGameVersion();
    // The session flag is used up only when a prompt is due, so a message that finds no newer
    // version does not block a later one in the same launch.
    if (installed >= newest || !GameConstants::newSessionForUpdate()) return;

    GameConstants::newSessionForUpdate.set(false);
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::UPDATE_POPUP, "action", "shown");
    Log::info("update prompt: version " + std::to_string(newest) + " is out (installed " +
              std::to_string(installed) + ")");
    setPopupActive(true);

    const std::string counterKey = updateCounterPrefix + std::to_string(installed);
    const int shown = Prefs::getInt(counterKey);
    // With version 5 installed and 7 announced, the first two prompts store 1 and 2 under
    // "UpdateCounter5". The third finds 2 and sets the installed version to 7, which ends prompts
    // until something above 7 is announced; that count then uses "UpdateCounter7".
    if (shown < 2) {
        Prefs::setInt(counterKey, shown + 1);
    } else {
        // Shown at three launches: the announced version counts as installed from now on.
        DynamicConstants::CurrentGameVersion.set(newest);
    }
}

void UpdatePopupScript::updateLaterHandler() {
    setPopupActive(false);
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::UPDATE_POPUP, "action", "later");
}

void UpdatePopupScript::updateNowHandler() {
    // Offline, the popup stays open so the player can try again or choose later.
    if (!GameConstants::isNetConnected()) return;
    setPopupActive(false);
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::UPDATE_POPUP, "action", "now");
    const std::string url = storePageWithReferrer();
    if (url.empty()) {
        Log::error("update prompt: no store page address is set");
        return;
    }
    engine::UrlOpener::open(url);
}

std::string UpdatePopupScript::storePageWithReferrer() {
    const std::string& page = NavigationSettings::storePageUrl();
    if (page.empty()) return "";
    // Joins with "&" when the address already has a query, otherwise with "?". The referrer is
    // already percent-encoded: its %3D keeps the inner "=" part of the value, and encoding it
    // again would turn that into %253D.
    return page + (page.find('?') == std::string::npos ? "?" : "&") + "referrer=" + referrer;
}

void UpdatePopupScript::setPopupActive(bool active) {
    if (!updatePopup) {
        Log::error("update prompt: the screen has no update popup");
        return;
    }
    updatePopup->setActive(active);
}

void UpdatePopupScript::describe(engine::TypeBuilder<UpdatePopupScript>& t) {
    t.name("UpdatePopupScript")
        .field("updatePopup", &UpdatePopupScript::updatePopup)
        .op("updateNowHandler", &UpdatePopupScript::updateNowHandler)
        .op("updateLaterHandler", &UpdatePopupScript::updateLaterHandler);
}

static const engine::TypeRegistrar<UpdatePopupScript> registrar;

}  // namespace screens
