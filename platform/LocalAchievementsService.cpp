#include "platform/LocalAchievementsService.h"

#include "engine/Log.h"

namespace platform {

void LocalAchievementsService::startSignIn() {
    ++signInAttempts;
    engine::Log::info("achievements: sign-in started");
    if (signInSucceeds) signedIn = true;
}

}  // namespace platform
