#pragma once
#include "platform/AdSdk.h"

namespace platform {

// Local achievements service: a sign-in succeeds unless told otherwise.
class LocalAchievementsService : public AchievementsService {
  public:
    bool signedIn = false;
    bool signInSucceeds = true;
    int signInAttempts = 0;
    bool isSignedIn() const override { return signedIn; }
    void startSignIn() override;
};

}  // namespace platform
