#pragma once
#include <string>
#include <vector>

#include "platform/AdSdk.h"

namespace platform {

// Local achievements service: a sign-in succeeds unless told otherwise. The sign-in and every unlock are
// kept in the running game's persistent store under keys of the service's own (prefix below), so they
// survive restarts as the platform's service would; an unlock is written at most once. The achievement
// list is the scene "AchievementsScreen", opened on top of the current screen.
class LocalAchievementsService : public AchievementsService {
  public:
    static inline const std::string keyPrefix = "LocalAchievements.";
    static inline const std::string listScene = "AchievementsScreen";

    // Signed in during this run (the stored sign-in counts as well).
    bool signedIn = false;
    bool signInSucceeds = true;
    int signInAttempts = 0;
    // Completion notices shown in this run, one identifier per unlock.
    std::vector<std::string> notices;

    bool isSignedIn() const override;
    void startSignIn() override;
    void unlock(const std::string& identifier) override;
    bool isUnlocked(const std::string& identifier) const override;
    void showAchievements() override;

    static std::string unlockedKey(const std::string& identifier) {
        return keyPrefix + "unlocked." + identifier;
    }
    static std::string signedInKey() { return keyPrefix + "signedIn"; }
};

}  // namespace platform
