#include "app/GameRegistration.h"

#include "ads/AdsRegistration.h"
#include "avatar/AvatarRegistration.h"
#include "content/ContentRegistration.h"
#include "content/ContentSettings.h"
#include "content/StoryButtonsRegistration.h"
#include "endscreen/EndScreenRegistration.h"
#include "endscreen/SurveyOutbox.h"
#include "engine/EngineComponents.h"
#include "flow/FlowRegistration.h"
#include "hidden_object/HiddenObjectRegistration.h"
#include "launch/LaunchRegistration.h"
#include "launch/LaunchSettings.h"
#include "localization/LocalizationRegistration.h"
#include "screens/LevelSelectionRegistration.h"
#include "screens/NavigationRegistration.h"
#include "screens/NavigationSettings.h"
#include "screens/ScreensRegistration.h"
#include "services/AchievementConstants.h"
#include "services/ServicesRegistration.h"
#include "services/promo/PromoImageHead.h"
#include "state/GameSettings.h"
#include "state/StateRegistration.h"
#include "store/StoreRegistration.h"
#include "story/StoryRegistration.h"

namespace game {

void registerGame() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerEngineComponents();
    flow::registerFlow();
    state::registerState();
    services::registerServices();
    localization::registerLocalization();
    launch::registerLaunch();
    content::registerContent();
    content::registerStoryButtons();
    avatar::registerAvatar();
    screens::registerScreens();
    screens::registerLevelSelection();
    story::registerStory();
    screens::registerNavigation();
    store::registerStore();
    endscreen::registerEndScreen();
    ads::registerAds();
    hidden_object::registerHiddenObject();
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
        bool launchSetting = launch::LaunchSettings::applySetting(name, value);
        bool navigationSetting = screens::NavigationSettings::applySetting(name, value);
        bool ownSetting = services::AchievementConstants::applySetting(name, value) ||
                          endscreen::SurveyOutbox::applySetting(name, value) ||
                          services::PromoImageHead::applySetting(name, value);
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
