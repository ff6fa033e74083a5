#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/SingleInstance.h"

namespace services {

// The game's side of the platform's achievements service: sign-in, unlocking and the achievement list.
// The game remembers each achievement it unlocked as an int 1 stored under the achievement's identifier
// itself, and then makes no further unlock call for it. An achievement earned while signed out is not
// remembered.
//
// Long-lived: the first copy moves to the persistent scene; a copy created later removes its own object.
// The operations are static and work whether or not the object lives.
class GameServicesHelper : public engine::Component, public engine::SingleInstance<GameServicesHelper> {
  public:
    static void describe(engine::TypeBuilder<GameServicesHelper>& t);

    // Written 1 when a sign-in is started.
    static inline const std::string authenticationCheckKey = "AuthenticationCheck";

    // Unlocks one achievement unless it was unlocked before or the player is not signed in.
    static void UnlockAchievements(const std::string& identifier);
    // Starts a sign-in when not signed in; stores "AuthenticationCheck" = 1.
    static void authenticate();
    static bool isAuthenticated();
    // Shows the service's achievement list when signed in.
    static void showAchievements();
    // What the achievements buttons do (story list, settings, end screen): after the network check (the
    // no-internet alert when offline) show the list when signed in, else start a sign-in.
    static void achievementsButton(const std::string& screen);

    void awake() override;
    void onDestroy() override;

  private:
};

}  // namespace services
