#include "app/GameRegistration.h"

#include "engine/EngineComponents.h"
#include "localization/LocalizationRegistration.h"
#include "services/ServicesRegistration.h"
#include "state/GameSettings.h"
#include "state/StateRegistration.h"

namespace game {

void registerGame() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerEngineComponents();
    state::registerState();
    services::registerServices();
    localization::registerLocalization();
}

}  // namespace game

namespace game {

void applySettings(const std::map<std::string, std::string>& settings, const std::string& serverBase) {
    state::GameSettings::restoreDefaults();
    for (const auto& [name, value] : settings) state::GameSettings::set(name, value);
    if (!serverBase.empty()) state::GameSettings::rebaseServers(serverBase);
}

}  // namespace game
