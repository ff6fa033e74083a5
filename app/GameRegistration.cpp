/*
 * Applies build settings on top of fresh defaults: the settings classes are reset, the settings
 * are dealt out by name, and server addresses are rebased at the end. Names that no other class
 * claims land in state::GameSettings, which acts as the catch-all.
 */
#include "app/GameRegistration.h"

#include "content/ContentSettings.h"
#include "endscreen/SurveyOutbox.h"
#include "engine/TypeRegistry.h"
#include "launch/LaunchSettings.h"
#include "screens/NavigationSettings.h"
#include "services/AchievementConstants.h"
#include "services/promo/PromoImageHead.h"
#include "state/GameSettings.h"

namespace game {

void registerGame() {
    // Every library registers its own types and operations (linked whole, each queues its descriptions);
    // this describes them now, before the first lookup.
    engine::TypeRegistry::describeQueued();
}

}  // namespace game

namespace game {

void applySettings(const std::map<std::string, std::string>& settings, const std::string& serverBase) {
    state::GameSettings::restoreDefaults();
    launch::LaunchSettings::restoreDefaults();
    screens::NavigationSettings::restoreDefaults();
    services::AchievementConstants::restoreDefaults();
    endscreen::SurveyOutbox::restoreDefaults();
    services::PromoImageHead::restoreDefaults();
    for (const auto& [name, value] : settings) {
        // Launch and navigation are both asked before the test below, so a name known to the two
        // reaches both; the chain after them stops at the first class that takes the name.
        bool launchSetting = launch::LaunchSettings::applySetting(name, value);
        bool navigationSetting = screens::NavigationSettings::applySetting(name, value);
        bool ownSetting = services::AchievementConstants::applySetting(name, value) ||
                          endscreen::SurveyOutbox::applySetting(name, value) ||
                          services::PromoImageHead::applySetting(name, value);
        // Content names are held back here because ContentSettings gets the whole map after the
        // loop.
        if (!launchSetting && !navigationSetting && !ownSetting && !content::ContentSettings::isSetting(name))
            state::GameSettings::set(name, value);
    }
    if (!serverBase.empty()) {
        state::GameSettings::rebaseServers(serverBase);
        endscreen::SurveyOutbox::rebaseServer(serverBase);
    }
    content::ContentSettings::apply(settings, serverBase);
}

}  // namespace game
