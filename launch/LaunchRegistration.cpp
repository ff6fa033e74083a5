#include "launch/LaunchRegistration.h"

#include <functional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Invoker.h"
#include "engine/StaticReset.h"
#include "launch/DateMaster.h"
#include "launch/IntroScript.h"
#include "launch/LaunchSettings.h"
#include "launch/PreloaderScript.h"
#include "launch/StoreHealthAlert.h"

namespace launch {

void registerLaunch() {
    using engine::ComponentRegistry;
    using engine::OperationRegistry;

    ComponentRegistry::add<PreloaderScript>("PreloaderScript");
    ComponentRegistry::add<IntroScript>("IntroScript")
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
    ComponentRegistry::add<DateMaster>("DateMaster")
        .op("returnDaysInstall", &DateMaster::returnDaysInstall)
        .op("returnDays", &DateMaster::returnDays);

    engine::StaticReset::add(&PreloaderScript::resetStatics);
    engine::StaticReset::add(&IntroScript::resetStatics);
    engine::StaticReset::add(&DateMaster::resetStatics);
    engine::StaticReset::add(&StoreHealthAlert::resetStatics);

    OperationRegistry::add("LaunchSettings.termsOfServiceUrl",
                           std::function<std::string()>([] { return LaunchSettings::termsOfServiceUrl(); }));
    OperationRegistry::add(
        "LaunchSettings.termsOfServiceUrl =",
        std::function<void(std::string)>([](std::string v) { LaunchSettings::setTermsOfServiceUrl(v); }));
    OperationRegistry::add("LaunchSettings.privacyPolicyUrl",
                           std::function<std::string()>([] { return LaunchSettings::privacyPolicyUrl(); }));
    OperationRegistry::add(
        "LaunchSettings.privacyPolicyUrl =",
        std::function<void(std::string)>([](std::string v) { LaunchSettings::setPrivacyPolicyUrl(v); }));
}

}  // namespace launch
