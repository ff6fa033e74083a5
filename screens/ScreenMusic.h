#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Messenger.h"
#include "engine/SingleInstance.h"
#include "engine/Subscription.h"

namespace screens {

// The game's sound across screens. Each screen of its table has a music track, started when the screen
// becomes the active scene (a track that already plays goes on, so the menus share one); scenes not in
// the table (the story scenes) bring their own music (OrriMusicManager). The stored sound switch
// ("SoundStatus": 0 off, anything else on) sets the listener volume when the game starts and at once on
// every "SOUND_CHANGED". Coin and move credits ("ValueUpdate" with a higher balance) play their effects,
// and every button tap plays the tap effect.
//
// Long-lived: the first copy moves to the persistent scene; a copy created later removes its own object.
class ScreenMusic : public engine::Component, public engine::SingleInstance<ScreenMusic> {
  public:
    static void describe(engine::TypeBuilder<ScreenMusic>& t);
    // --- scene fields: screen names and their tracks, in pairs ---
    std::vector<std::string> screens;
    std::vector<std::string> tracks;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The track of a screen, or empty when the screen brings its own music.
    std::string trackFor(const std::string& scene) const;
    // The listener volume that "SoundStatus" asks for.
    static void applySoundStatus();

  private:
    void onScreen(const std::string& scene);
    void onValueUpdate(const std::string& kind, int value);
    engine::Subscription sceneListener_;
    engine::Subscription soundListener_;
    engine::Subscription valueListener_;
    int coins_ = 0;
    int moves_ = 0;
};

}  // namespace screens
