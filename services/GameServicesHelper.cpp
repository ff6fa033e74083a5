/*
 * Connects the game to the platform's achievements service and remembers in Prefs what it has
 * unlocked. UnlockAchievements checks the stored mark first and the sign-in second, then calls the
 * service and writes the mark. The button path joins the network check, sign-in and list display.
 * The component itself only claims and releases the single instance.
 */
#include "services/GameServicesHelper.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/Platform.h"
#include "services/AchievementConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"

namespace services {

using engine::Log;
using state::Prefs;

void GameServicesHelper::awake() {
    // A copy that fails to claim the instance leaves here, so setup added below this line would
    // run only for the surviving one.
    if (!claimInstance("achievements helper")) return;
}

void GameServicesHelper::onDestroy() { releaseInstance(); }

void GameServicesHelper::UnlockAchievements(const std::string& identifier) {
    if (identifier.empty()) {
        Log::error("achievements: an unlock without an identifier is ignored");
        return;
    }
    // Only the presence of the key counts, not its value. Testing it before the sign-in keeps
    // repeated story moments from reaching the service or the log.
    if (Prefs::hasKey(identifier)) return;
    auto& service = platform::Platform::achievements();
    if (!service.isSignedIn()) {
        Log::info("achievements: not signed in; \"" + AchievementConstants::titleOf(identifier) +
                  "\" is not unlocked");
        // Leaves without writing the mark, so the same moment reached after a sign-in can still
        // unlock the achievement.
        return;
    }
    std::string title = AchievementConstants::titleOf(identifier);
    Log::info("achievements: unlocking \"" + (title.empty() ? identifier : title) + "\"");
    service.unlock(identifier);
    Prefs::setInt(identifier, 1);
}

void GameServicesHelper::authenticate() {
    auto& service = platform::Platform::achievements();
    if (!service.isSignedIn()) service.startSignIn();
    // Written even when the player was already signed in, and without waiting for the result, so
    // it does not show that a sign-in succeeded.
    Prefs::setInt(authenticationCheckKey, 1);
}

bool GameServicesHelper::isAuthenticated() { return platform::Platform::achievements().isSignedIn(); }

void GameServicesHelper::showAchievements() {
    auto& service = platform::Platform::achievements();
    if (service.isSignedIn()) service.showAchievements();
}

void GameServicesHelper::achievementsButton(const std::string& screen) {
    if (!state::GameConstants::isNetConnected()) return;
    if (isAuthenticated()) {
        showAchievements();
        return;
    }
    Log::info(screen + ": signing in to the achievements service");
    // If the sign-in is still running when this returns, the check below fails and no list
    // appears; a later press, once signed in, shows it.
    authenticate();
    // A sign-in the service completes at once goes straight on to the list the player asked for.
    if (isAuthenticated()) showAchievements();
}

void GameServicesHelper::describe(engine::TypeBuilder<GameServicesHelper>& t) {
    t.name("GameServicesHelper")
        .op("UnlockAchievements", [](std::string id) { UnlockAchievements(id); })
        .op("authenticate", [] { authenticate(); })
        .op("isAuthenticated", [] { return isAuthenticated(); })
        .op("showAchievements", [] { showAchievements(); });
}

static const engine::TypeRegistrar<GameServicesHelper> registrar;

}  // namespace services
