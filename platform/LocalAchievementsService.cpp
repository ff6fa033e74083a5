/*
 * Keeps sign-in and unlock state as integers in the running engine's persistent store, where 1
 * means yes. An unlock passes the sign-in check and then the stored flag, so only the first one
 * adds a notice. Without a running engine there is no store: stored state reads as false and an
 * unlock is dropped.
 */
#include "platform/LocalAchievementsService.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {
namespace {
engine::PersistentStore* store() {
    return engine::Engine::hasCurrent() ? &engine::Engine::current().store() : nullptr;
}
}  // namespace

bool LocalAchievementsService::isSignedIn() const {
    // The flag of this run is tested before the store, so a sign-in made without a running engine
    // still counts.
    if (signedIn) return true;
    auto* s = store();
    return s && s->getInt(signedInKey()) == 1;
}

void LocalAchievementsService::startSignIn() {
    ++signInAttempts;
    engine::Log::info("achievements: sign-in started");
    if (!signInSucceeds) {
        engine::Log::info("achievements: sign-in did not succeed");
        return;
    }
    signedIn = true;
    if (auto* s = store()) s->setInt(signedInKey(), 1);
}

void LocalAchievementsService::unlock(const std::string& identifier) {
    if (!isSignedIn()) {
        engine::Log::info("achievements: not signed in; " + identifier + " is not unlocked");
        return;
    }
    auto* s = store();
    if (!s) return;
    if (s->getInt(unlockedKey(identifier)) == 1) return;
    s->setInt(unlockedKey(identifier), 1);
    notices.push_back(identifier);
    engine::Log::info("achievements: unlocked " + identifier);
}

bool LocalAchievementsService::isUnlocked(const std::string& identifier) const {
    auto* s = store();
    return s && s->getInt(unlockedKey(identifier)) == 1;
}

void LocalAchievementsService::showAchievements() {
    if (!engine::Engine::hasCurrent()) return;
    auto& eng = engine::Engine::current();
    // An additive load keeps the open scenes, so a second call without this test could stack
    // another list on the first.
    if (eng.isSceneLoaded(listScene) || eng.isLoadPending(listScene)) return;
    if (!eng.sceneExists(listScene)) {
        engine::Log::error("achievements: the list scene \"" + listScene + "\" is missing");
        return;
    }
    engine::Log::info("achievements: showing the achievement list");
    eng.loadScene(listScene, engine::Engine::LoadMode::Additive);
}

}  // namespace platform
